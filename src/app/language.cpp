/*
 * Keeps the interface language as a setting and puts the matching translator into the application.
 * The menu only writes the setting; InstallLanguage acts when it is called with the saved value.
 * One translator at most is held, through the static pointer that Installed hands out.
 */
#include "app/language.h"

#include <QActionGroup>
#include <QCoreApplication>
#include <QMainWindow>
#include <QMenu>
#include <QSettings>
#include <QStatusBar>
#include <QTranslator>

namespace vesk::app {
namespace {

struct LanguageChoice {
  const char* code;
  const char* name;  // in the language itself, as language menus show it
  const char* action;
};

// A new row also needs SavedLanguage to accept its code, since that function turns everything but
// "ru" into "en".
constexpr LanguageChoice kLanguages[] = {
    {"en", "English", "actionLanguageEn"},
    {"ru", "Русский", "actionLanguageRu"},
};

// Returns the pointer by reference so that InstallLanguage can replace it. Null means the texts
// show as written.
QTranslator*& Installed() {
  static QTranslator* translator = nullptr;
  return translator;
}

}  // namespace

QString SavedLanguage() {
  const QString language = QSettings().value(QString::fromLatin1(kLanguageKey)).toString();
  return language == QLatin1String("ru") ? language : QStringLiteral("en");
}

void SaveLanguage(const QString& language) { QSettings().setValue(QString::fromLatin1(kLanguageKey), language); }

bool InstallLanguage(const QString& language) {
  QTranslator*& installed = Installed();
  // The old translator goes first, whatever follows, so a failed load leaves the application in
  // English and not in the former language.
  if (installed) {
    QCoreApplication::removeTranslator(installed);
    delete installed;
    installed = nullptr;
  }
  if (language == QLatin1String("en")) return true;
  auto* translator = new QTranslator;
  // For "ru" this reads the built-in resource :/i18n/vesk_ru.qm.
  if (!translator->load(QStringLiteral(":/i18n/vesk_%1.qm").arg(language))) {
    delete translator;
    return false;
  }
  QCoreApplication::installTranslator(translator);
  installed = translator;
  return true;
}

void AddLanguageMenu(QMenu* view, QWidget* parent) {
  QMenu* menu = view->addMenu(QCoreApplication::translate("vesk::app::CLanguage", "&Language"));
  menu->setObjectName(QStringLiteral("menuLanguage"));
  // An action group is exclusive by default, so ticking one language unticks the other.
  auto* group = new QActionGroup(menu);
  const QString saved = SavedLanguage();
  for (const LanguageChoice& choice : kLanguages) {
    QAction* action = menu->addAction(QString::fromUtf8(choice.name));
    action->setObjectName(QString::fromLatin1(choice.action));
    action->setCheckable(true);
    action->setChecked(saved == QLatin1String(choice.code));
    group->addAction(action);
    const QString code = QString::fromLatin1(choice.code);
    QObject::connect(action, &QAction::triggered, parent, [parent, code] {
      SaveLanguage(code);
      // The choice is saved under any parent; the message needs a main window with a status bar.
      if (auto* window = qobject_cast<QMainWindow*>(parent))
        window->statusBar()->showMessage(
            QCoreApplication::translate("vesk::app::CLanguage", "The language applies at the next start"));
    });
  }
}

}  // namespace vesk::app
