/*
 * Runs each registered test class under one QApplication, a fresh object each time, and turns the
 * sum of the failure counts into exit status 0 or 1.
 */
#include "test_main.h"

#include <QApplication>
#include <QStandardPaths>
#include <QTest>

namespace vesk::app {

std::vector<TestFactory>& TestClasses() {
  // Built on the first call, so registrations made during static initialisation find it whatever
  // the link order.
  static std::vector<TestFactory> classes;
  return classes;
}

}  // namespace vesk::app

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QCoreApplication::setOrganizationName(QStringLiteral("vesk-tests"));
  QCoreApplication::setApplicationName(QStringLiteral("VeskTests"));
  QStandardPaths::setTestModeEnabled(true);  // settings never touch the user's
  int failed = 0;
  for (const auto& make : vesk::app::TestClasses()) {
    std::unique_ptr<QObject> tests = make();
    failed += QTest::qExec(tests.get(), argc, argv);
  }
  return failed == 0 ? 0 : 1;
}
