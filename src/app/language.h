// The editor's interface language: English (the texts as written) or
// Russian (a translation built into the program). The system's own texts
// (the run's reports and its message boxes) stay as they are in both.
#pragma once

#include <QString>

class QMenu;
class QWidget;

namespace vesk::app {

inline constexpr const char* kLanguageKey = "Settings/Language";

// "ru" or "en" (the setting; English when unset or unknown).
QString SavedLanguage();
void SaveLanguage(const QString& language);

// Puts the translator of a language in the application (takes it out for
// English); false when the program holds no translation into it. Windows
// built afterwards show it.
bool InstallLanguage(const QString& language);

// The View › Language submenu: the choice is saved and applies at the next
// start; `parent` shows a status bar message saying so.
void AddLanguageMenu(QMenu* view, QWidget* parent);

}  // namespace vesk::app
