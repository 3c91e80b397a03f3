// Finding a sentence of a corpus by its text, as "loadsent" reads it.
#include <gtest/gtest.h>

#include <string>

#include "support/files.h"
#include "workbench/encoding.h"
#include "workbench/readings.h"

namespace vesk::testing {
namespace {

TEST(FindSentence, TheFirstFromAGivenSentenceOn) {
  TempFolder dir;
  workbench::RunRequest corpus;
  corpus.corpus_path = dir.Write("corpus.txt", "Мама мыла раму. Папа читал книгу. Мама спала.\n");
  corpus.data_dir = VESK_SOURCE_DIR "/tests/analysis/fixtures/data/";
  corpus.out_dir = dir / "out/";
  struct Case {
    const char* text;  // UTF-8
    int from;
    int found;
  };
  // Sentences count from 0 and the search includes the starting one: "Мама" is in 0 and 2, so from
  // 1 it is found at 2. Starting at 3, past the last sentence, gives -1 just as a text that is
  // nowhere does.
  const Case cases[] = {{"Мама", 0, 0}, {"Мама", 1, 2}, {"книгу", 0, 1}, {"нет такого", 0, -1}, {"Мама", 3, -1}};
  for (const Case& c : cases) {
    // The callback is given sentences in code page 1251, so the UTF-8 text must be converted or no
    // Cyrillic would match.
    const std::string wanted = workbench::Utf8ToCp1251(c.text);
    const int found = workbench::FindSentence(
        corpus, nullptr, [&](const std::string& text) { return text.find(wanted) != std::string::npos; }, c.from, {});
    EXPECT_EQ(found, c.found) << c.text << " from " << c.from;
  }
}

}  // namespace
}  // namespace vesk::testing
