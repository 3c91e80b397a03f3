// The corpora opened last (File › Recent Texts): up to four, the newest
// first, kept in the settings; choosing one makes it the corpus again.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

class QMenu;

namespace vesk::app {

class CRecentCorpora : public QObject {
  Q_OBJECT
 public:
  static constexpr int kMax = 4;

  // Fills `menu` (its actions named actionRecentText1..4); `choose` is told
  // the path of the one chosen.
  CRecentCorpora(QMenu* menu, std::function<void(const QString&)> choose, QObject* parent = nullptr);

  // A corpus was chosen: to the top of the list when it is a file.
  void Remember(const QString& path);
  static QStringList Read();

 private:
  void Update();

  QMenu* m_Menu;
  std::function<void(const QString&)> m_Choose;
};

// Where the file dialogs start: the script's folder (else the corpus's,
// else the current directory) for scripts, the corpus's folder (else the
// script's) for corpora.
struct DialogFolders {
  QString m_Script;
  QString m_Text;
};
DialogFolders FoldersFor(const QString& script, const QString& corpus);

}  // namespace vesk::app
