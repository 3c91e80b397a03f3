// A small analysis object over a hand-made data directory (fixtures/data),
// driven through Dispatch with UTF-8 texts.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "analysis/veskax.h"
#include "workbench/encoding.h"
#include "morphology/morfology.h"
#include "morphology/type_table.h"

namespace vesk::testing {

inline std::string FixtureData() { return std::string(VESK_FIXTURES) + "/data/"; }
inline std::string Cp(const std::string& utf8) { return workbench::Utf8ToCp1251(utf8); }
inline std::string Utf(const std::string& cp1251) { return workbench::Cp1251ToUtf8(cp1251); }

class VeskaxTest : public ::testing::Test {
 protected:
  // The analysis object over `text` (UTF-8), as the factory completes it.
  void Open(const std::string& text, const std::string& data = FixtureData()) {
    ProcessTypeTable().UnloadTypes();  // the type table of this data directory
    morfology_ = std::make_unique<CMorfology>(data);
    VeskaxSetup setup;
    setup.corpus_text = &(corpus_ = Cp(text));
    setup.syntax_sink = [this](std::string_view lines) {
      out_ += Utf(std::string(lines));
      ++sink_calls_;
    };
    std::unique_ptr<CBuiltinHost> host = MakeVeskaxFactory(setup)("", morfology_.get(), data);
    vx_.reset(static_cast<CVeskax*>(host.release()));
  }

  // The builtin's result (UTF-8), or "FAIL" when it failed.
  std::string Call(const std::string& name, const std::vector<std::string>& args = {}) {
    std::vector<std::string> cp;
    for (const std::string& a : args) cp.push_back(Cp(a));
    if (!vx_->Dispatch(Cp(name), cp)) {
      EXPECT_EQ(vx_->GetResult(), "") << name;
      return "FAIL";
    }
    return Utf(vx_->GetResult());
  }

  std::unique_ptr<CMorfology> morfology_;
  std::unique_ptr<CVeskax> vx_;
  std::string corpus_;
  std::string out_;
  int sink_calls_ = 0;
};

// A builtin call and what it gives: its result, or "FAIL".
struct CallCase {
  std::string name;
  std::vector<std::string> args;
  std::string expected;
};

inline std::string Describe(const CallCase& c) {
  std::string text = c.name + "(";
  for (size_t i = 0; i < c.args.size(); ++i) text += (i ? ", " : "") + c.args[i];
  return text + ")";
}

}  // namespace vesk::testing
