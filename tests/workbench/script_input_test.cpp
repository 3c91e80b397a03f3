#include "workbench/script_input.h"

#include <gtest/gtest.h>

namespace vesk::workbench {
namespace {

TEST(ScriptInput, LocatesAnUnmappableCharacterOnlyInTheTextTaken) {
  EXPECT_EQ(PrepareScript("a\r\nb\nc 中", Encoding::kAuto).unmappable_line, 2);
  EXPECT_EQ(PrepareScript(std::string("a\n\0中", 6), Encoding::kAuto).unmappable_line, -1);
  ScriptText script = PrepareScript("a\rb\nc", Encoding::kAuto);
  EXPECT_EQ(script.cp1251, "a\r\nb\r\nc");
  EXPECT_EQ(script.unmappable_line, -1);
}

}  // namespace
}  // namespace vesk::workbench
