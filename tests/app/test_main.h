// Every test class of the folder registers itself; main runs them all.
#pragma once

#include <QObject>
#include <functional>
#include <memory>
#include <vector>

namespace vesk::app {

using TestFactory = std::function<std::unique_ptr<QObject>()>;
std::vector<TestFactory>& TestClasses();

template <typename T>
struct RegisterTests {
  RegisterTests() {
    TestClasses().push_back([] { return std::unique_ptr<QObject>(new T); });
  }
};

}  // namespace vesk::app
