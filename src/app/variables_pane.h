// The variables pane, docked beside the editor while a run is stopped (a
// breakpoint, a step, Break, stop()): where it stands and the variables
// visible there, name and value, the ones changed since the last stop
// highlighted; temporaries on demand. The debug dialog shows the same
// lists as they always were.
#pragma once

#include <QWidget>
#include <map>
#include <string>

#include "app/prompter.h"

class QCheckBox;
class QLabel;
class QTreeWidget;

namespace vesk::app {

class CVariablesPane : public QWidget {
  Q_OBJECT
 public:
  explicit CVariablesPane(QWidget* parent = nullptr);

  void SetState(const DebugState& state);
  void Clear();  // a new run: nothing counts as changed
  QTreeWidget* Tree() const { return m_Tree; }
  QCheckBox* Temporaries() const { return m_Temporaries; }
  QLabel* Place() const { return m_Place; }
  // The names whose values changed since the stop before.
  QStringList Changed() const;

 private:
  void Fill();

  QLabel* m_Place;
  QCheckBox* m_Temporaries;
  QTreeWidget* m_Tree;
  DebugState m_State;
  std::map<std::string, std::string> m_Before;  // name -> value at the stop before
  std::map<std::string, std::string> m_Now;
};

}  // namespace vesk::app
