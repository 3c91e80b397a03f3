// The dispatcher: every builtin of the system entries runs by its position
// there exactly as by its name; a statement keyword or a name that no
// builtin has fails, with an empty result.
#include "analysis_fixture.h"
#include "engine/system_entries.h"

namespace vesk::testing {
namespace {

class DispatchTest : public VeskaxTest {};

TEST_F(DispatchTest, ByPositionAsByName) {
  const std::string text = "Мама мыла раму. Папа читал книгу.";
  Open(text);
  std::unique_ptr<CMorfology> morfology = std::move(morfology_);  // by_name's, kept alive
  std::unique_ptr<CVeskax> by_name = std::move(vx_);
  Open(text);
  CVeskax& by_entry = *vx_;
  const std::vector<std::vector<std::string>> argument_lists = {{},
                                                                {"0"},
                                                                {"1"},
                                                                {"1", "0"},
                                                                {"0", "1"},
                                                                {Cp("\"морф падеж=именительный\""), "0"},
                                                                {Cp("'подлежащее'")},
                                                                {"1", "0", Cp("'право'"), Cp("'неточно'")},
                                                                {"0", "1", "1", "3"}};
  for (int round = 0; round < 2; ++round) {  // the second round on a loaded sentence
    for (int entry = kFirstBuiltin; entry < kSystemEntryCount; ++entry) {
      const std::string name(kSystemEntries[entry].name);
      for (const auto& args : argument_lists) {
        const int counter = CVeskax::s_GroupCounter;
        const int a = by_name->Dispatch(name, args);
        CVeskax::s_GroupCounter = counter;  // group numbers come from one counter
        const int b = by_entry.DispatchEntry(entry, args);
        EXPECT_EQ(a, b) << name << " with " << args.size() << " arguments";
        EXPECT_EQ(by_name->GetResult(), by_entry.GetResult()) << name;
        std::string read = "stale";
        by_entry.ReadResult(read);
        EXPECT_EQ(read, by_entry.GetResult());
      }
    }
    by_name->Dispatch("loadsent", {});
    by_entry.DispatchEntry(kEntryLoadsent, {});
  }
}

TEST_F(DispatchTest, KeywordsAndUnknownNamesFail) {
  Open("Мама мыла раму.");
  ASSERT_NE(vx_->Dispatch("loadsent", {}), 0);
  for (int entry = 0; entry < kFirstBuiltin; ++entry) {
    EXPECT_EQ(vx_->Dispatch(std::string(kSystemEntries[entry].name), {"1"}), 0);
    EXPECT_EQ(vx_->GetResult(), "");
    EXPECT_EQ(vx_->DispatchEntry(entry, {}), 0);
  }
  EXPECT_EQ(vx_->Dispatch("nosuch", {}), 0);
  EXPECT_EQ(vx_->Dispatch("Loadsent", {}), 0);  // names are matched exactly
  EXPECT_EQ(vx_->GetResult(), "");
}

}  // namespace
}  // namespace vesk::testing
