// Helpers of the loader tests: load a script and show what was stored.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/parser.h"
#include "support/script.h"

namespace vesk::loader_test {

struct Loaded {
  std::unique_ptr<CParser> parser;
  int result = -1;  // CheckPass: -1 or the line of the first error
};

// InitTables and CheckPass over a script given in code page 1251.
inline Loaded Load(const std::string& script) {
  Loaded loaded;
  loaded.parser = std::make_unique<CParser>(script, static_cast<int>(script.size()), "", nullptr, "");
  loaded.parser->InitTables();
  loaded.result = loaded.parser->CheckPass();
  return loaded;
}

// One statement as "kind: tokens", e.g. "1: %x @f $_1 $_2" ("-1:" without tokens).
inline std::string Show(const Statement& statement) {
  std::string shown = std::to_string(statement.m_Kind) + ":";
  for (const std::string& token : statement.m_Tokens) shown += " " + token;
  return shown;
}

// The statements stored for one source line, in order, joined by " ; ";
// "none" when there are none.
inline std::string StatementsOf(const CParser& parser, int line) {
  std::string shown;
  for (const Statement& statement : parser.m_Statements) {
    if (statement.m_Line != line) continue;
    if (!shown.empty()) shown += " ; ";
    shown += Show(statement);
  }
  return shown.empty() ? "none" : shown;
}

using testing::Script;

}  // namespace vesk::loader_test
