// Script-level cases: every tests/engine/scripts/NAME.vsk runs as `vesk run`
// would, and its transcript must equal NAME.expected beside it (UTF-8):
// each debug view as "-- stop" or "-- break" and its lines, then the printed
// lines, or the two report lines of an error instead of the printed lines.
//
// A script whose first line is "// host: fake" runs with the small fake
// analysis object below; any other runs without one (every builtin fails).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "workbench/script_input.h"
#include "workbench/encoding.h"
#include "workbench/files.h"
#include "engine/debug_view.h"
#include "engine/parser.h"

namespace vesk {
namespace {

// Builtins of the fake analysis object:
//   getnow()     a counter: 0, 1, 2, ... one per call
//   getword()    'word'
//   getsent(v)   v itself (no argument: fails)
//   other names  fail
// Ling values compare and join as texts: "a" + "b" is "a b".
class FakeHost : public CBuiltinHost {
 public:
  int Dispatch(std::string name, std::vector<std::string> args) override {
    result_.clear();
    if (name == "getnow") result_ = std::to_string(counter_++);
    else if (name == "getword") result_ = "'word'";
    else if (name == "getsent" && !args.empty()) result_ = args[0];
    else return 0;
    return 1;
  }
  std::string GetResult() const override { return result_; }
  std::string CanonicalLing(const std::string& ling) override { return ling; }
  std::string JoinLing(const std::string& left, const std::string& right) override {
    return left.substr(0, left.size() - 1) + " " + right.substr(1);
  }

 private:
  std::string result_;
  int counter_ = 0;
};

std::string ReadText(const std::filesystem::path& path) {
  auto bytes = workbench::ReadFileBytes(path.string());
  return bytes ? *bytes : std::string("<missing " + path.string() + ">");
}

std::string Report(int line, int pass) {
  return "ошибка в строке " + std::to_string(line) + "\nпроход №" + std::to_string(pass) + "\n";
}

std::string Transcript(const std::string& bytes) {
  workbench::ScriptText script = workbench::PrepareScript(bytes, workbench::Encoding::kAuto);
  HostFactory factory;
  if (bytes.rfind("// host: fake", 0) == 0)
    factory = [](const std::string&, CMorfology*, const std::string&) {
      return std::unique_ptr<CBuiltinHost>(new FakeHost);
    };
  CParser parser(script.cp1251, static_cast<int>(script.cp1251.size()), "", nullptr, "", factory);
  int line = workbench::LoadScript(parser, script);
  if (line >= 0) return Report(line, 1);
  std::string out;
  parser.m_ShowVariables = [&](CParser::DebugReason why) {
    out += why == CParser::DebugReason::kStop ? "-- stop\n" : "-- break\n";
    for (const auto& l : DebugViewLines(BuildDebugView(parser.m_Variables, parser.Scope())))
      out += workbench::Cp1251ToUtf8(l) + "\n";
  };
  int rc = parser.Execute();
  if (rc >= 0) return out + Report(rc, 2);
  for (const auto& l : OutputViewLines(parser.m_PrintLines)) out += workbench::Cp1251ToUtf8(l) + "\n";
  return out;
}

TEST(ExecScripts, EveryScriptPrintsWhatItsExpectedFileHolds) {
  const std::filesystem::path dir = std::filesystem::path(VESK_SOURCE_DIR) / "tests/engine/scripts";
  std::vector<std::filesystem::path> scripts;
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    if (entry.path().extension() == ".vsk") scripts.push_back(entry.path());
  std::sort(scripts.begin(), scripts.end());
  ASSERT_FALSE(scripts.empty());
  for (const auto& path : scripts) {
    auto expected = path;
    expected.replace_extension(".expected");
    EXPECT_EQ(Transcript(ReadText(path)), ReadText(expected)) << "script: " << path.filename();
  }
}

}  // namespace
}  // namespace vesk
