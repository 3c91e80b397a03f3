// Helpers of the interpreter tests: load a script and run it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/parser.h"
#include "support/script.h"

namespace vesk::exec_test {

using testing::Script;

// A parser over the script, loaded (the test fails on a pass-1 error).
inline std::unique_ptr<CParser> Loaded(const std::vector<std::string>& lines, HostFactory factory = {}) {
  const std::string text = Script(lines);
  auto parser = std::make_unique<CParser>(text, static_cast<int>(text.size()), "", nullptr, "", std::move(factory));
  parser->InitTables();
  const int line = parser->CheckPass();
  if (line >= 0) ADD_FAILURE() << "pass 1 error at line " << line;
  return parser;
}

}  // namespace vesk::exec_test
