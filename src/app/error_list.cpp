/*
 * Shows script notes as rows and turns the activation of a row into a signal with the note's line.
 * SetNotes sorts the notes before it stores them and adds the rows in that order, so row i belongs
 * to m_Notes[i]. The activation handler relies on this match, which reordering the rows alone
 * would break.
 */
#include "app/error_list.h"

#include <QHeaderView>
#include <QStyle>
#include <algorithm>

namespace vesk::app {

namespace {
enum Column { kKindColumn, kLineColumn, kTextColumn };
}

CErrorList::CErrorList(QWidget* parent) : QTreeWidget(parent) {
  setObjectName(QStringLiteral("errorList"));
  setColumnCount(3);
  setHeaderLabels({QStringLiteral("Kind"), QStringLiteral("Line"), QStringLiteral("Cause")});
  setRootIsDecorated(false);
  setUniformRowHeights(true);
  setAlternatingRowColors(true);
  header()->setSectionResizeMode(kKindColumn, QHeaderView::ResizeToContents);
  header()->setSectionResizeMode(kLineColumn, QHeaderView::ResizeToContents);
  header()->setStretchLastSection(true);
  connect(this, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) {
    const int row = indexOfTopLevelItem(item);
    // A note about no line has -1 here and sends no signal.
    if (row >= 0 && m_Notes[static_cast<size_t>(row)].m_Line >= 0)
      emit LineActivated(m_Notes[static_cast<size_t>(row)].m_Line);
  });
}

void CErrorList::SetNotes(std::vector<ScriptNote> notes) {
  // Line -1 comes first within its kind, and notes equal in kind and line keep the order given.
  // Warning 7, error 3, warning 2 become error 3, warning 2, warning 7.
  std::stable_sort(notes.begin(), notes.end(), [](const ScriptNote& a, const ScriptNote& b) {
    if (a.m_Kind != b.m_Kind) return a.m_Kind == ScriptNote::Kind::kError;
    return a.m_Line < b.m_Line;
  });
  m_Notes = std::move(notes);
  clear();
  for (const ScriptNote& note : m_Notes) {
    const bool error = note.m_Kind == ScriptNote::Kind::kError;
    auto* item = new QTreeWidgetItem(this);
    item->setText(kKindColumn, error ? QStringLiteral("error") : QStringLiteral("warning"));
    item->setIcon(kKindColumn,
                  style()->standardIcon(error ? QStyle::SP_MessageBoxCritical : QStyle::SP_MessageBoxWarning));
    item->setText(kLineColumn, note.m_Line >= 0 ? QString::number(note.m_Line + 1) : QString());
    item->setText(kTextColumn, note.m_Text);
    item->setToolTip(kTextColumn, note.m_Text);
  }
}

QString CErrorList::RowText(int row) const {
  const QTreeWidgetItem* item = topLevelItem(row);
  // A row out of range has no item and gives an empty text.
  if (!item) return QString();
  return item->text(kKindColumn) + u'\t' + item->text(kLineColumn) + u'\t' + item->text(kTextColumn);
}

}  // namespace vesk::app
