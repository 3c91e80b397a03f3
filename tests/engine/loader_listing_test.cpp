// The listing of the loaded program, token by token.
#include <gtest/gtest.h>

#include "loader_util.h"

namespace vesk::loader_test {
namespace {

TEST(LoaderListing, RepresentativeScript) {
  Loaded loaded = Load(Script({
      "// counts the words of a sentence",
      "int count",
      "int next(int n)",
      "\tend(n+1)",
      "main()",
      "string w[2]",
      "string s='\xF1\xEB\xEE\xE2\xEE, \xE4\xE0'",  // 'слово, да'
      "@top:",
      "count=next(next(count))",
      "w[count-1]=s",
      "if1(count<3)",
      "goto(top)",
      "endif()",
      "stop",
  }));
  ASSERT_EQ(loaded.result, -1);
  // Comment lines and label lines add nothing here. The argument of the outer call takes _1 and
  // that of the inner call _2, and the innermost statement comes first: next(next(count)) becomes
  // _2=count, _1=next(_2), count=next(_1). Numbering starts again at _1 for the next source line.
  EXPECT_EQ(loaded.parser->WriteListing(),
            "0 %count \r\n"
            "3 @next \r\n"
            "1 %_1 %n + !1 \r\n"
            "2 @end $_1 \r\n"
            "2 @main \r\n"
            "0 %w \r\n"
            "0 %s !'\xF1\xEB\xEE\xE2\xEE, \xE4\xE0' \r\n"
            "1 %_2 %count \r\n"
            "1 %_1 @next $_2 \r\n"
            "1 %count @next $_1 \r\n"
            "1 %_1 %count - !1 \r\n"
            "1 %w $_1 %s \r\n"
            "1 %_1 %count < !3 \r\n"
            "2 @if1 $_1 \r\n"
            "1 %_1 %top \r\n"
            "2 @goto $_1 \r\n"
            "2 @endif \r\n"
            "-1 \r\n");
}

TEST(LoaderListing, EmptyProgramListsNothing) {
  Loaded loaded = Load("// nothing\r\n\r\n");
  ASSERT_EQ(loaded.result, -1);
  // Comments and blank lines leave the listing fully empty, without even a -1 line.
  EXPECT_EQ(loaded.parser->WriteListing(), "");
}

}  // namespace
}  // namespace vesk::loader_test
