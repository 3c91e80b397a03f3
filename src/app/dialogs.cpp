/*
 * Builds the debug dialog, the about box and the program's icon. The debug dialog is filled
 * through SetState, which hands the view to SetData and then adds the globals, the title and the
 * place; both append to the lists, so a dialog is meant to be filled once. A button stores its
 * answer and accepts, and done() then emits the stored answer. Window sizes are given in dialog
 * units and turned into pixels from the font in use.
 */
#include "app/dialogs.h"

#include <QBoxLayout>
#include <QFontMetrics>
#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>

#include "app/prompter.h"

namespace vesk::app {

namespace {

// Dialog units to pixels: a quarter of the average character width across,
// an eighth of the character height down.
class DialogUnits {
 public:
  // The sample has 52 letters, so its width over 26 is twice the average; adding 1 before halving
  // lifts the result by half a pixel. A sample 364 pixels wide gives (14 + 1) / 2 = 7.5.
  explicit DialogUnits(const QWidget* widget) {
    const QFontMetrics metrics(widget->font());
    const QString sample = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    m_X = (metrics.horizontalAdvance(sample) / 26.0 + 1) / 2.0;
    m_Y = metrics.height();
  }
  QRect Rect(int x, int y, int cx, int cy) const { return QRect(Across(x), Down(y), Across(cx), Down(cy)); }
  QSize Size(int cx, int cy) const { return QSize(Across(cx), Down(cy)); }

 private:
  // Adding 0.5 before the cast rounds to the nearest pixel for units of 0 and up: with m_X at 7.5,
  // 20 units make 37.5 and come out as 38.
  int Across(int units) const { return static_cast<int>(units * m_X / 4.0 + 0.5); }
  int Down(int units) const { return static_cast<int>(units * m_Y / 8.0 + 0.5); }
  double m_X = 6;
  double m_Y = 13;
};

struct ListPlace {
  int number, x, y, cx, cy;
};

// The order matters: m_Lists and the labels, rows, columns and spans in the CDbgDialog constructor
// go by the same index.
constexpr ListPlace kDebugLists[4] = {
    {1009, 7, 7, 320, 60}, {1010, 7, 135, 320, 60}, {1011, 7, 70, 158, 60}, {1012, 169, 70, 158, 60}};

// Appends without clearing, and needs a list that is not null.
void AddLines(QListWidget* list, const std::vector<std::string>& lines) {
  for (const std::string& line : lines) list->addItem(FromCp1251(line));
}

// A list under its label.
QListWidget* LabelledList(QDialog* dialog, QGridLayout* grid, const ListPlace& place, const QString& label, int row,
                          int column, int span) {
  auto* list = new QListWidget(dialog);
  list->setObjectName(QStringLiteral("list%1").arg(place.number));
  list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  list->setSelectionMode(QAbstractItemView::ExtendedSelection);
  auto* title = new QLabel(label, dialog);
  // The buddy makes the label's shortcut letter move the focus to the list.
  title->setBuddy(list);
  // A list takes two grid rows, the label in `row` and the list under it, so lists in the same
  // column need rows at least 2 apart.
  grid->addWidget(title, row, column, 1, span);
  grid->addWidget(list, row + 1, column, 1, span);
  return list;
}

QPushButton* Button(QDialog* dialog, QVBoxLayout* column, const QString& text, const char* name) {
  auto* button = new QPushButton(text, dialog);
  button->setObjectName(QLatin1String(name));
  column->addWidget(button);
  return button;
}

}  // namespace

CDbgDialog::CDbgDialog(QWidget* parent) : QDialog(parent), m_Place(new QLabel(this)) {
  setWindowTitle(tr("Debug: variables"));
  m_Place->setObjectName(QStringLiteral("placeLabel"));
  auto* grid = new QGridLayout;
  grid->addWidget(m_Place, 0, 0, 1, 2);
  const QString labels[4] = {tr("&Global variables"), tr("&Array elements"), tr("&Names (global and local)"),
                             tr("&Temporaries")};
  // By index: 1009 fills grid rows 1 and 2 across both columns, 1011 and 1012 share rows 3 and 4,
  // and 1010 takes rows 5 and 6. Row 0 holds the place label.
  const int rows[4] = {1, 5, 3, 3}, columns[4] = {0, 0, 0, 1}, spans[4] = {2, 2, 1, 1};
  for (int i = 0; i < 4; ++i)
    m_Lists[i] = LabelledList(this, grid, kDebugLists[i], labels[i], rows[i], columns[i], spans[i]);
  auto* buttons = new QVBoxLayout;
  QPushButton* go = Button(this, buttons, tr("&Continue"), "continueButton");
  go->setDefault(true);
  QPushButton* step = Button(this, buttons, tr("&Step"), "stepButton");
  step->setToolTip(tr("Run one statement and show the variables again"));
  QPushButton* over = Button(this, buttons, tr("Step &over"), "stepOverButton");
  over->setToolTip(tr("Run to the next source line (a call on this line runs through)"));
  QPushButton* into = Button(this, buttons, tr("Step &into"), "stepIntoButton");
  into->setToolTip(tr("Run to the next source line, into a function called"));
  QPushButton* out = Button(this, buttons, tr("Step o&ut"), "stepOutButton");
  out->setToolTip(tr("Run until the function returns to its caller"));
  QPushButton* stop = Button(this, buttons, tr("Stop &run"), "stopButton");
  stop->setToolTip(tr("End the run, as Stop does"));
  buttons->addStretch();
  // The answer is stored first, because accept() leads to done(), which emits it.
  auto answer = [this](DebugAnswer how) {
    m_Answer = how;
    accept();
  };
  connect(go, &QPushButton::clicked, this, [answer] { answer(DebugAnswer::kContinue); });
  connect(step, &QPushButton::clicked, this, [answer] { answer(DebugAnswer::kStep); });
  connect(stop, &QPushButton::clicked, this, [answer] { answer(DebugAnswer::kStop); });
  connect(over, &QPushButton::clicked, this, [answer] { answer(DebugAnswer::kStepOver); });
  connect(into, &QPushButton::clicked, this, [answer] { answer(DebugAnswer::kStepInto); });
  connect(out, &QPushButton::clicked, this, [answer] { answer(DebugAnswer::kStepOut); });
  auto* top = new QHBoxLayout(this);
  top->addLayout(grid, 1);
  top->addLayout(buttons);
  const DialogUnits units(this);
  // With 7.5 and 13 pixels as the font's measures, this is 756 by 374 pixels.
  resize(units.Size(403, 230));
}

// Every way out tells once how the dialog was left; closing it continues.
void CDbgDialog::done(int result) {
  if (!m_Told) {
    // Set before the signal goes out, so a slot that closes the dialog in reply does not cause a
    // second answer.
    m_Told = true;
    emit Answered(m_Answer);
  }
  QDialog::done(result);
}

void CDbgDialog::SetState(const DebugState& state) {
  SetData(state.m_View);
  AddLines(List(1009), state.m_Globals);
  const QString function = FromCp1251(state.m_Function);
  setWindowTitle(tr("Debug: %1, line %2").arg(function).arg(state.m_Line + 1));
  m_Place->setText(tr("%1 in function %2 at line %3")
                       .arg(state.m_Break ? tr("Break") : QStringLiteral("stop()"), function)
                       .arg(state.m_Line + 1));
}

QString CDbgDialog::Place() const { return m_Place->text(); }

// Searches the table for the number and returns the list at the same index. An unknown number
// gives null, which AddLines would dereference, so a number used for filling must be in
// kDebugLists.
QListWidget* CDbgDialog::List(int number) const {
  for (int i = 0; i < 4; ++i)
    if (kDebugLists[i].number == number) return m_Lists[i];
  return nullptr;
}

// The lines are added once: showing the dialog again or switching to
// another window and back never repeats them.
void CDbgDialog::SetData(const DebugView& view) {
  AddLines(List(1011), view.m_Named);
  AddLines(List(1012), view.m_Temporaries);
  AddLines(List(1010), view.m_Elements);
}

QIcon VeskIcon() {
  QPixmap pixmap(64, 64);
  // A new pixmap starts with undefined contents; the fill keeps the corners outside the rounded
  // square transparent.
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setBrush(QColor(0x2a, 0x5d, 0x9f));
  painter.setPen(Qt::NoPen);
  painter.drawRoundedRect(QRectF(2, 2, 60, 60), 10, 10);
  QFont font = painter.font();
  font.setBold(true);
  font.setPixelSize(44);
  painter.setFont(font);
  // The square was drawn without a pen to have no outline, but text needs one to be visible.
  painter.setPen(Qt::white);
  painter.drawText(pixmap.rect(), Qt::AlignCenter, QStringLiteral("V"));
  // Painting has to be finished before the pixmap is handed to the icon.
  painter.end();
  return QIcon(pixmap);
}

// Places its children by fixed geometry, without a layout, so the window's size is fixed too. The
// OK button ends at 178 + 50 = 228 units, inside the width of 235.
CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent) {
  setWindowTitle(tr("About Vesk"));
  const DialogUnits units(this);
  auto* icon = new QLabel(this);
  icon->setPixmap(VeskIcon().pixmap(32, 32));
  icon->setGeometry(units.Rect(11, 17, 20, 20));
  auto* text = new QLabel(tr("Vesk Version 1.0"), this);
  text->setObjectName(QStringLiteral("versionLabel"));
  text->setGeometry(units.Rect(40, 10, 119, 8));
  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  ok->setDefault(true);
  ok->setGeometry(units.Rect(178, 7, 50, 14));
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  setFixedSize(units.Size(235, 55));
}

}  // namespace vesk::app
