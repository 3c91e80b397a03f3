// The data files of the analysis object: word lists, types.par and its
// lookup; loadlist and findinlist.
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>

#include "analysis_fixture.h"
#include "support/files.h"

namespace vesk::testing {
namespace {

std::vector<std::string> Utf(const std::vector<std::string>& cp) {
  std::vector<std::string> out;
  for (const std::string& s : cp) out.push_back(testing::Utf(s));
  return out;
}

TEST_F(VeskaxTest, WordListsKeepTheirLines) {
  Open("");
  ASSERT_GE(vx_->m_Lists.size(), 3u);
  const WordList& predl = vx_->m_Lists[0];  // ends with a line break
  EXPECT_EQ(Utf(predl.m_Left), (std::vector<std::string>{"в", "на", ""}));
  EXPECT_EQ(predl.m_Number, 1);
  EXPECT_EQ(predl.m_Columns, 1);
  EXPECT_EQ(predl.m_Separator, 0);
  EXPECT_TRUE(predl.m_Right.empty());
  const WordList& vvodn = vx_->m_Lists[1];  // no final line break
  EXPECT_EQ(Utf(vvodn.m_Left), (std::vector<std::string>{"конечно"}));
  const WordList& soyuz = vx_->m_Lists[2];  // two columns, one line without '|'
  EXPECT_EQ(soyuz.m_Separator, '|');
  EXPECT_EQ(Utf(soyuz.m_Left), (std::vector<std::string>{"и", "а", ""}));
  EXPECT_EQ(Utf(soyuz.m_Right), (std::vector<std::string>{"and", "а", ""}));
  EXPECT_TRUE(vx_->MissingFiles().empty());
}

TEST_F(VeskaxTest, MissingDataFilesGiveEmptyTables) {
  char before[PATH_MAX];
  ASSERT_NE(getcwd(before, sizeof before), nullptr);
  CVeskax veskax(std::string_view("Мама."), "/nonexistent/data");
  EXPECT_EQ(veskax.MissingFiles().size(), 4u);
  EXPECT_EQ(veskax.MissingFiles().back(), "/nonexistent/data/types.par");
  EXPECT_TRUE(veskax.m_ParTypes.empty());
  ASSERT_EQ(veskax.m_Lists.size(), 3u);
  EXPECT_TRUE(veskax.m_Lists[0].m_Left.empty());
  char after[PATH_MAX];
  ASSERT_NE(getcwd(after, sizeof after), nullptr);
  EXPECT_STREQ(before, after);  // the current directory is never changed
}

// A types.par cut short is an error naming its line (the table stops
// there); a list that does not start with its numbers is a warning; a FIFO
// or a directory is never read, and loadlist of one fails at once.
TEST_F(VeskaxTest, DamagedDataFilesAreNamedWithTheirLine) {
  TempFolder dir;
  fs::copy(FixtureData(), dir.path(), fs::copy_options::recursive);
  const std::string par = ReadFile(dir.path() / "types.par");
  WriteFile(dir.path() / "types.par", par.substr(0, par.find("\r\n", par.find("\r\n") + 2) + 8));
  WriteFile(dir.path() / "lists/vvodn.ves", "words\r\nwithout numbers\r\n");
  fs::remove(dir.path() / "lists/soyuz.ves");
  fs::create_directory(dir.path() / "lists/soyuz.ves");
  ASSERT_EQ(mkfifo((dir / "lists/fifo.ves").c_str(), 0600), 0);
  Open("Мама.", dir.path().string() + "/");
  const DataNotes& notes = vx_->Notes();
  ASSERT_EQ(notes.errors.size(), 2u);
  EXPECT_EQ(notes.errors[0].path, dir.path().string() + "/lists/soyuz.ves");
  EXPECT_EQ(notes.errors[0].text, "not a regular file (a directory)");
  EXPECT_EQ(notes.errors[1].path, dir.path().string() + "/types.par");
  EXPECT_EQ(notes.errors[1].line, 3);
  EXPECT_EQ(notes.errors[1].text, "the record is not 'name position value code'; the table stops here");
  EXPECT_EQ(vx_->m_ParTypes.size(), 2u);
  ASSERT_EQ(notes.warnings.size(), 1u);
  EXPECT_EQ(notes.warnings[0].path, dir.path().string() + "/lists/vvodn.ves");
  EXPECT_EQ(notes.warnings[0].line, 1);
  EXPECT_TRUE(vx_->MissingFiles().empty());
  EXPECT_EQ(Call("loadlist", {"'fifo.ves'"}), "FAIL");
}

TEST_F(VeskaxTest, FindParType) {
  Open("");
  const auto& table = vx_->m_ParTypes;
  ASSERT_EQ(table.size(), 17u);
  auto first_of = [&](const std::string& name) {
    for (size_t i = 0; i < table.size(); ++i)
      if (table[i].m_Name == Cp(name)) return static_cast<int>(i);
    return -1;
  };
  const int padezh = first_of("падеж");
  const struct {
    const char* key;
    int start;
    bool by_value;
    int position;
    int expected;
  } cases[] = {
      {"", 0, false, 0, -1},
      {"падеж", 0, false, 0, padezh},
      {"пад", 0, false, 0, padezh},
      {"роль", 0, false, 0, first_of("роль")},
      {"род", 0, false, 0, first_of("род")},
      {"падежи_и_числа", 0, false, 0, -1},  // longer than every name
      {"родительный", padezh, true, 4, padezh + 2},
      {"вин", padezh, true, 4, padezh},
      // A value of another characteristic is not reached.
      {"средний", padezh, true, 4, -1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(vx_->FindParType(Cp(c.key), c.start, c.by_value, c.position), c.expected) << c.key;
}

TEST_F(VeskaxTest, LoadlistAndFindinlist) {
  Open("Мама и кот в раму.");
  ASSERT_EQ(Call("loadsent"), "#2");
  const CallCase cases[] = {
      {"loadlist", {"'extra.ves'"}, "3"},
      {"findinlist", {"3"}, "#2"},       // Мама, lower-cased
      {"findinlist", {"3", "2"}, "#2"},  // кот
      {"findinlist", {"3", "1"}, "#0"},
      {"findinlist", {"2", "1"}, "#2"},  // и among the conjunctions
      {"findinlist", {"0", "3"}, "#2"},  // в among the prepositions
      {"findinlist", {"0", "4"}, "#0"},
      {"findinlist", {"4"}, "FAIL"},
      {"findinlist", {"-1"}, "FAIL"},
      {"findinlist", {"0", "9"}, "FAIL"},
      {"findinlist", {"x"}, "FAIL"},
      {"findinlist", {}, "FAIL"},
      {"findinlist", {"0", "1", "2"}, "FAIL"},
      // Only files of the lists folder can be loaded.
      {"loadlist", {"'../types.par'"}, "FAIL"},
      {"loadlist", {"'..'"}, "FAIL"},
      {"loadlist", {"'/etc/passwd'"}, "FAIL"},
      {"loadlist", {"'lists/predl.ves'"}, "FAIL"},
      {"loadlist", {"'a\\b.ves'"}, "FAIL"},
      {"loadlist", {"'missing.ves'"}, "FAIL"},
      {"loadlist", {"''"}, "FAIL"},
      {"loadlist", {"extra.ves"}, "FAIL"},
      {"loadlist", {}, "FAIL"},
      {"loadlist", {"'predl.ves'"}, "4"},
  };
  for (const CallCase& c : cases) EXPECT_EQ(Call(c.name, c.args), c.expected) << Describe(c);
}

// loadlist looks in the data directory's lists folder, then in the user's
// folder; a list may be UTF-8; a file counts only when its real path lies
// inside the folder it was found in.
TEST_F(VeskaxTest, LoadlistFindsListsOfTheUserInsideTheirFolders) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("vesk_lists_" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  fs::copy(FixtureData(), dir / "data", fs::copy_options::recursive);
  fs::create_directories(dir / "mine");
  auto write = [](const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; };
  write(dir / "mine/utf8.ves",
        "\xEF\xBB\xBF"
        "2 1\r\n\r\nкот\r\nмышь");  // UTF-8 with a byte-order mark
  write(dir / "mine/cp.ves", Cp("1 1\n\nраму"));
  write(dir / "mine/extra.ves", Cp("1 1\n\nраму"));  // the data directory's extra.ves comes first
  fs::create_symlink("../types.par", dir / "data/lists/out.ves");
  fs::create_symlink("extra.ves", dir / "data/lists/alias.ves");
  fs::create_symlink(dir / "data/lists/extra.ves", dir / "mine/up.ves");
  fs::create_directories(dir / "mine/sub.ves");
  Open("Мама и кот в раму.", (dir / "data").string() + "/");
  ASSERT_EQ(Call("loadsent"), "#2");
  const CallCase before[] = {{"loadlist", {"'utf8.ves'"}, "FAIL"}};  // no user folder yet
  for (const CallCase& c : before) EXPECT_EQ(Call(c.name, c.args), c.expected) << Describe(c);
  vx_->m_UserListsDir = (dir / "mine").string();
  const CallCase cases[] = {
      {"loadlist", {"'utf8.ves'"}, "3"},
      {"findinlist", {"3", "2"}, "#2"},  // кот
      {"findinlist", {"3", "0"}, "#0"},
      {"loadlist", {"'cp.ves'"}, "4"},
      {"findinlist", {"4", "4"}, "#2"},  // раму
      {"loadlist", {"'extra.ves'"}, "5"},
      {"findinlist", {"5", "0"}, "#2"},    // мама: the data directory's list
      {"loadlist", {"'alias.ves'"}, "6"},  // a link to a list of the same folder
      {"findinlist", {"6", "0"}, "#2"},
      {"loadlist", {"'out.ves'"}, "FAIL"},  // a link out of the data directory's lists
      {"loadlist", {"'up.ves'"}, "FAIL"},   // a link out of the user's folder
      {"loadlist", {"'sub.ves'"}, "FAIL"},  // a folder
      {"loadlist", {"'../data/types.par'"}, "FAIL"},
  };
  for (const CallCase& c : cases) EXPECT_EQ(Call(c.name, c.args), c.expected) << Describe(c);
  vx_.reset();
  fs::remove_all(dir);
}

}  // namespace
}  // namespace vesk::testing
