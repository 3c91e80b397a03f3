#include "app/dialogs.h"

#include <QFontMetrics>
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
  explicit DialogUnits(const QWidget* widget) {
    const QFontMetrics metrics(widget->font());
    const QString sample = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    m_X = (metrics.horizontalAdvance(sample) / 26.0 + 1) / 2.0;
    m_Y = metrics.height();
  }
  QRect Rect(int x, int y, int cx, int cy) const {
    return QRect(Across(x), Down(y), Across(cx), Down(cy));
  }
  QSize Size(int cx, int cy) const { return QSize(Across(cx), Down(cy)); }

 private:
  int Across(int units) const { return static_cast<int>(units * m_X / 4.0 + 0.5); }
  int Down(int units) const { return static_cast<int>(units * m_Y / 8.0 + 0.5); }
  double m_X = 6;
  double m_Y = 13;
};

struct ListPlace {
  int number, x, y, cx, cy;
};

constexpr ListPlace kDebugLists[4] = {
    {1009, 7, 7, 320, 60}, {1010, 7, 135, 320, 60}, {1011, 7, 70, 158, 60}, {1012, 169, 70, 158, 60}};

QListWidget* MakeList(QDialog* dialog, const DialogUnits& units, const ListPlace& place) {
  auto* list = new QListWidget(dialog);
  list->setObjectName(QStringLiteral("list%1").arg(place.number));
  list->setGeometry(units.Rect(place.x, place.y, place.cx, place.cy));
  list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  return list;
}

void AddButtons(QDialog* dialog, const DialogUnits& units, int x) {
  auto* ok = new QPushButton(QStringLiteral("OK"), dialog);
  ok->setObjectName(QStringLiteral("okButton"));
  ok->setDefault(true);
  ok->setGeometry(units.Rect(x, 7, 50, 14));
  QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
  auto* cancel = new QPushButton(QStringLiteral("Cancel"), dialog);
  cancel->setObjectName(QStringLiteral("cancelButton"));
  cancel->setGeometry(units.Rect(x, 24, 50, 14));
  QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
}

void AddLines(QListWidget* list, const std::vector<std::string>& lines) {
  for (const std::string& line : lines) list->addItem(FromCp1251(line));
}

}  // namespace

CDbgDialog::CDbgDialog(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Dialog"));
  const DialogUnits units(this);
  for (int i = 0; i < 4; ++i) m_Lists[i] = MakeList(this, units, kDebugLists[i]);
  AddButtons(this, units, 346);
  setFixedSize(units.Size(403, 202));
}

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

COutDlg::COutDlg(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Dialog"));
  const DialogUnits units(this);
  m_List = MakeList(this, units, {1009, 7, 7, 345, 153});
  AddButtons(this, units, 361);
  setFixedSize(units.Size(418, 167));
}

void COutDlg::SetLines(const std::vector<std::string>& lines) { AddLines(m_List, lines); }

QIcon VeskIcon() {
  QPixmap pixmap(64, 64);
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
  painter.setPen(Qt::white);
  painter.drawText(pixmap.rect(), Qt::AlignCenter, QStringLiteral("V"));
  painter.end();
  return QIcon(pixmap);
}

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("About Vesk"));
  const DialogUnits units(this);
  auto* icon = new QLabel(this);
  icon->setPixmap(VeskIcon().pixmap(32, 32));
  icon->setGeometry(units.Rect(11, 17, 20, 20));
  auto* text = new QLabel(QStringLiteral("Vesk Version 1.0"), this);
  text->setObjectName(QStringLiteral("versionLabel"));
  text->setGeometry(units.Rect(40, 10, 119, 8));
  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  ok->setDefault(true);
  ok->setGeometry(units.Rect(178, 7, 50, 14));
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  setFixedSize(units.Size(235, 55));
}

}  // namespace vesk::app
