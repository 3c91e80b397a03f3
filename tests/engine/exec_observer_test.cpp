// The observer of a run: told of every statement before it runs, and of
// every builtin call with its arguments, answer and result.
#include <gtest/gtest.h>

#include "exec_util.h"

namespace vesk::exec_test {
namespace {

// getsent(v) answers v; every other builtin fails.
class EchoHost : public CBuiltinHost {
 public:
  int Dispatch(std::string name, std::vector<std::string> args) override {
    result_.clear();
    if (name != "getsent" || args.empty()) return 0;
    result_ = args[0];
    return 1;
  }
  std::string GetResult() const override { return result_; }
  std::string CanonicalLing(const std::string& ling) override { return ling; }
  std::string JoinLing(const std::string& left, const std::string&) override { return left; }

 private:
  std::string result_;
};

struct Recorder : ExecutionObserver {
  std::vector<int> positions;
  std::vector<std::string> calls;
  void BeforeStatement(int position, const Statement&) override { positions.push_back(position); }
  void BuiltinCalled(std::string_view name, std::span<const std::string> args, int ok,
                     const std::string& result) override {
    std::string call = std::string(name) + "(";
    for (const std::string& a : args) call += a + ",";
    calls.push_back(call + ")=" + std::to_string(ok) + ":" + result);
  }
};

TEST(ExecObserver, SeesEveryStatementAndEveryBuiltinCall) {
  auto p = Loaded(
      {"main()", "string s", "s=getsent('a')", "if1(#0)", "s=getsent('b')", "endif()", "getsent()"},
      [](const std::string&, CMorfology*, const std::string&) { return std::unique_ptr<CBuiltinHost>(new EchoHost); });
  // 0 @main  1 %s  2 %_1 !'a'  3 %s @getsent $_1  4 %_1 !#0  5 @if1 $_1
  // 6 %_1 !'b'  7 %s @getsent $_1  8 @endif  9 @getsent
  Recorder recorder;
  p->m_Observer = &recorder;
  EXPECT_EQ(p->Execute(), 6);  // getsent() without an argument fails
  EXPECT_EQ(recorder.positions, (std::vector<int>{0, 1, 2, 3, 4, 5, 9}));
  EXPECT_EQ(recorder.calls, (std::vector<std::string>{"getsent('a',)=1:'a'", "getsent()=0:"}));
}

}  // namespace
}  // namespace vesk::exec_test
