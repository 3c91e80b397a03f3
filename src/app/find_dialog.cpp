/*
 * Passes what is typed in a small window on to the editor, which does the searching and replacing,
 * and shows the outcome in a label. Open sets the window up for finding or replacing and brings it
 * forward. FindNext reads the fields at the moment of the call, so it can also be called from
 * outside to repeat the last search.
 */
#include "app/find_dialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/code_editor.h"

namespace vesk::app {

// The editor is kept as a plain pointer and used on later clicks, so it must outlive the dialog's
// use.
CFindDialog::CFindDialog(CCodeEditor* editor, QWidget* parent)
    : QDialog(parent), m_Editor(editor), m_What(new QLineEdit(this)), m_With(new QLineEdit(this)),
      m_WithLabel(new QLabel(tr("Replace &with:"), this)), m_Case(new QCheckBox(tr("Match &case"), this)),
      m_Replace(new QPushButton(tr("&Replace"), this)), m_ReplaceAll(new QPushButton(tr("Replace &all"), this)),
      m_Said(new QLabel(this)) {
  setObjectName(QStringLiteral("findDialog"));
  m_What->setObjectName(QStringLiteral("findWhat"));
  m_With->setObjectName(QStringLiteral("replaceWith"));
  auto* what = new QLabel(tr("Fi&nd what:"), this);
  what->setBuddy(m_What);
  m_WithLabel->setBuddy(m_With);
  auto* next = new QPushButton(tr("&Find Next"), this);
  next->setDefault(true);
  auto* close = new QPushButton(tr("Close"), this);
  auto* grid = new QGridLayout(this);
  grid->addWidget(what, 0, 0);
  grid->addWidget(m_What, 0, 1);
  grid->addWidget(next, 0, 2);
  grid->addWidget(m_WithLabel, 1, 0);
  grid->addWidget(m_With, 1, 1);
  grid->addWidget(m_Replace, 1, 2);
  grid->addWidget(m_Case, 2, 1);
  grid->addWidget(m_ReplaceAll, 2, 2);
  grid->addWidget(m_Said, 3, 0, 1, 2);
  grid->addWidget(close, 3, 2);
  // The lambda drops the flag that clicked carries, which would otherwise arrive as `backward`.
  connect(next, &QPushButton::clicked, this, [this] { FindNext(); });
  connect(close, &QPushButton::clicked, this, &QDialog::close);
  connect(m_Replace, &QPushButton::clicked, this, [this] {
    if (!m_Editor->ReplaceNext(m_What->text(), m_With->text(), m_Case->isChecked())) Say(tr("Not found"));
  });
  connect(m_ReplaceAll, &QPushButton::clicked, this, [this] {
    Say(tr("%1 replaced").arg(m_Editor->ReplaceAll(m_What->text(), m_With->text(), m_Case->isChecked())));
  });
}

void CFindDialog::Open(bool replace) {
  setWindowTitle(replace ? tr("Replace") : tr("Find"));
  for (QWidget* widget : {static_cast<QWidget*>(m_WithLabel), static_cast<QWidget*>(m_With),
                          static_cast<QWidget*>(m_Replace), static_cast<QWidget*>(m_ReplaceAll)})
    widget->setVisible(replace);
  const QString selected = m_Editor->textCursor().selectedText();
  // Qt marks line breaks in selected text with the paragraph separator, so a selection over
  // several lines leaves the field as it was.
  if (!selected.isEmpty() && !selected.contains(QChar::ParagraphSeparator)) m_What->setText(selected);
  Say(QString());
  show();
  // The window may already be open behind another one, where show() alone changes nothing.
  raise();
  activateWindow();
  m_What->setFocus();
  // With the old text selected, typing replaces it.
  m_What->selectAll();
}

bool CFindDialog::FindNext(bool backward) {
  const bool found = m_Editor->FindNext(m_What->text(), m_Case->isChecked(), backward);
  Say(found ? QString() : tr("Not found: %1").arg(m_What->text()));
  return found;
}

void CFindDialog::Say(const QString& text) { m_Said->setText(text); }

}  // namespace vesk::app
