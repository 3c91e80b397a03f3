/*
 * Keeps a short list of corpus paths in the application's settings and rebuilds a menu from it.
 * The settings hold the only copy: a change is written there first, and Update() then reads it
 * back. The choice of dialog folders is separate and works from the two paths it is given.
 */
#include "app/recent_corpora.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QSettings>

namespace vesk::app {

namespace {
constexpr const char* kKey = "Settings/RecentTexts";
}

CRecentCorpora::CRecentCorpora(QMenu* menu, std::function<void(const QString&)> choose, QObject* parent)
    : QObject(parent), m_Menu(menu), m_Choose(std::move(choose)) {
  Update();
}

QStringList CRecentCorpora::Read() { return QSettings().value(QString::fromLatin1(kKey)).toStringList(); }

void CRecentCorpora::Remember(const QString& path) {
  const QFileInfo file(path);
  if (path.isEmpty() || !file.isFile()) return;
  QStringList paths = Read();
  // Removing before prepending moves a known path up without a duplicate: a, b, c with c
  // remembered becomes c, a, b.
  paths.removeAll(file.absoluteFilePath());
  paths.prepend(file.absoluteFilePath());
  while (paths.size() > kMax) paths.removeLast();
  QSettings().setValue(QString::fromLatin1(kKey), paths);
  Update();
}

void CRecentCorpora::Update() {
  m_Menu->clear();
  const QStringList paths = Read();
  for (int i = 0; i < paths.size(); ++i) {
    QAction* action = m_Menu->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(QDir::toNativeSeparators(paths[i])));
    action->setObjectName(QStringLiteral("actionRecentText%1").arg(i + 1));
    const QString path = paths[i];
    connect(action, &QAction::triggered, this, [this, path] { m_Choose(path); });
  }
  if (paths.isEmpty()) m_Menu->addAction(QStringLiteral("(none yet)"))->setEnabled(false);
}

DialogFolders FoldersFor(const QString& script, const QString& corpus) {
  auto folder = [](const QString& path) {
    // A path with an asterisk is a file mask, not one file, so it gives no folder and the other
    // path's folder stands in.
    return path.isEmpty() || path.contains(u'*') ? QString() : QFileInfo(path).absolutePath();
  };
  const QString of_script = folder(script), of_corpus = folder(corpus);
  return {of_script.isEmpty() ? of_corpus : of_script, of_corpus.isEmpty() ? of_script : of_corpus};
}

}  // namespace vesk::app
