/*
 * Lists the variables of a stopped run and highlights those that differ from the previous stop.
 * SetState moves the current values to m_Before, rebuilds m_Now and calls Fill, which asks Changed
 * to compare the two maps. Toggling the temporaries only calls Fill again, so the highlights stay.
 * Clear must come between runs, or the first stop of a new one would be compared with the last of
 * the old.
 */
#include "app/variables_pane.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>

namespace vesk::app {

namespace {

// "name=value" split at its first '=' (code page 1251).
std::pair<std::string, std::string> Split(const std::string& line) {
  // "s=a=b" gives "s" and "a=b"; a line without '=' becomes a name with an empty value.
  const size_t at = line.find('=');
  if (at == std::string::npos) return {line, std::string()};
  return {line.substr(0, at), line.substr(at + 1)};
}

}  // namespace

CVariablesPane::CVariablesPane(QWidget* parent)
    : QWidget(parent), m_Place(new QLabel(this)), m_Temporaries(new QCheckBox(tr("&Temporaries"), this)),
      m_Tree(new QTreeWidget(this)) {
  setObjectName(QStringLiteral("variablesPane"));
  m_Tree->setObjectName(QStringLiteral("variablesTree"));
  m_Tree->setHeaderLabels({tr("Name"), tr("Value")});
  m_Tree->setRootIsDecorated(false);
  m_Place->setWordWrap(true);
  auto* top = new QHBoxLayout;
  top->addWidget(m_Place, 1);
  top->addWidget(m_Temporaries);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(2, 2, 2, 2);
  layout->addLayout(top);
  layout->addWidget(m_Tree);
  connect(m_Temporaries, &QCheckBox::toggled, this, &CVariablesPane::Fill);
  Clear();
}

void CVariablesPane::Clear() {
  m_State = {};
  m_Before.clear();
  m_Now.clear();
  m_Tree->clear();
  m_Place->setText(tr("Set a breakpoint (a click in the margin) or press Break while a script runs"));
}

void CVariablesPane::SetState(const DebugState& state) {
  m_State = state;
  m_Before = std::move(m_Now);
  m_Now.clear();
  // Temporaries are recorded even while hidden, so showing them later highlights the right ones.
  // For a repeated name, insert keeps the first value.
  for (const auto* lines : {&state.m_View.m_Named, &state.m_View.m_Temporaries, &state.m_View.m_Elements})
    for (const std::string& line : *lines) m_Now.insert(Split(line));
  m_Place->setText(tr("%1 in %2 at line %3")
                       .arg(state.m_Break ? tr("Stopped") : QStringLiteral("stop()"), FromCp1251(state.m_Function))
                       .arg(state.m_Line + 1));
  Fill();
}

QStringList CVariablesPane::Changed() const {
  QStringList changed;
  // Nothing to compare with at the first stop. Later, a new name counts as changed: from i=1, n=5
  // to i=2, k=0, n=5 gives i and k. Names that vanished are not reported.
  if (m_Before.empty()) return changed;
  for (const auto& [name, value] : m_Now) {
    const auto before = m_Before.find(name);
    if (before == m_Before.end() || before->second != value) changed.append(FromCp1251(name));
  }
  return changed;
}

void CVariablesPane::Fill() {
  m_Tree->clear();
  const QStringList changed = Changed();
  const bool temporaries = m_Temporaries->isChecked();
  for (const auto* lines : {&m_State.m_View.m_Named, &m_State.m_View.m_Temporaries, &m_State.m_View.m_Elements}) {
    // The list is recognised by its address, not its contents.
    if (lines == &m_State.m_View.m_Temporaries && !temporaries) continue;
    for (const std::string& line : *lines) {
      const auto [name, value] = Split(line);
      auto* item = new QTreeWidgetItem(m_Tree, {FromCp1251(name), FromCp1251(value)});
      if (!changed.contains(FromCp1251(name))) continue;
      QFont font = item->font(0);
      font.setBold(true);
      for (int column = 0; column < 2; ++column) {
        item->setFont(column, font);
        item->setBackground(column, QColor(255, 236, 160));
      }
    }
  }
  m_Tree->resizeColumnToContents(0);
}

}  // namespace vesk::app
