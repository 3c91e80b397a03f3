// vesk-gui: the workbench's editor window.
#include <QApplication>
#include <QCommandLineParser>
#include <QIcon>

#include "app/dialogs.h"
#include "app/analysis_host.h"
#include "app/language.h"
#include "app/main_frame.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QCoreApplication::setOrganizationName(QStringLiteral("Local AppWizard-Generated Applications"));
  QCoreApplication::setApplicationName(QStringLiteral("Vesk"));
  QCoreApplication::setApplicationVersion(QStringLiteral("1.0"));
  // The desktop entry vesk-gui.desktop: the desktop shows the window under it.
  QGuiApplication::setDesktopFileName(QStringLiteral("vesk-gui"));
  vesk::app::InstallLanguage(vesk::app::SavedLanguage());
  QApplication::setWindowIcon(vesk::app::VeskIcon());
  // Outside a desktop session no icon theme is set; the toolbar's icons
  // then come from the common freedesktop theme when it is installed.
  QIcon::setFallbackThemeName(QStringLiteral("Adwaita"));

  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral("The vesk workbench: write a script, run it over a corpus."));
  parser.addHelpOption();
  parser.addVersionOption();
  parser.addPositionalArgument(QStringLiteral("script"), QStringLiteral("The script (.vsk) to open."));
  parser.process(app);

  vesk::app::CMainFrame window(nullptr, vesk::app::AnalysisHost());
  if (!parser.positionalArguments().isEmpty()) window.LoadFile(parser.positionalArguments().first());
  window.show();
  return app.exec();
}
