// The manual pages: vesk.1, written at build time from the --help texts, has
// a section for every subcommand that vesk --help lists, with every option
// of its --help and its exit statuses; vesk-gui.1 has every option of
// vesk-gui --help; both are read by groff without a warning.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <sstream>

#include "packaging/installed.h"
#include "support/files.h"

namespace vesk::testing {
namespace {

const fs::path kVeskPage = fs::path(VESK_BUILD_DIR) / "man/vesk.1";
const fs::path kEditorPage = fs::path(VESK_PACKAGING_DIR) / "vesk-gui.1";

// The page as a reader sees its words: escapes and font changes taken out.
std::string Plain(const std::string& roff) {
  std::string text = std::regex_replace(roff, std::regex(R"(\\f[BIRP])"), "");
  text = std::regex_replace(text, std::regex(R"(\\-)"), "-");
  text = std::regex_replace(text, std::regex(R"(\\&)"), "");
  return std::regex_replace(text, std::regex(R"(\\e)"), "\\");
}

// Blanks and line ends as one blank each, none at the ends.
std::string Squeezed(const std::string& text) {
  std::string squeezed = std::regex_replace(text, std::regex(R"(\s+)"), " ");
  if (!squeezed.empty() && squeezed.back() == ' ') squeezed.pop_back();
  if (!squeezed.empty() && squeezed.front() == ' ') squeezed.erase(0, 1);
  return squeezed;
}

std::set<std::string> Options(const std::string& help) {
  static const std::regex option(R"(--?[a-z][a-z0-9-]*)");
  std::set<std::string> found;
  for (std::sregex_iterator it(help.begin(), help.end(), option), end; it != end; ++it)
    if (it->position() == 0 || help[it->position() - 1] == ' ' || help[it->position() - 1] == '[' ||
        help[it->position() - 1] == '(')
      found.insert(it->str());
  return found;
}

std::vector<std::string> Subcommands() {
  const ProcessResult help = RunVesk({"--help"});
  std::vector<std::string> names;
  std::istringstream lines(help.out.substr(help.out.find("Subcommands:\n") + 13));
  for (std::string line; std::getline(lines, line) && !line.empty();)
    names.push_back(line.substr(2, line.find(' ', 2) - 2));
  return names;
}

// The part of the page from `.SS "vesk NAME"` to the next section.
std::string SectionOf(const std::string& page, const std::string& name) {
  const std::string head = ".SS \"vesk " + name + "\"\n";
  const size_t begin = Plain(page).find(head);
  if (begin == std::string::npos) return "";
  const std::string plain = Plain(page);
  const size_t end = plain.find("\n.S", begin + head.size());
  return plain.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
}

TEST(ManPage, EverySubcommandWithEveryOptionOfItsHelp) {
  const std::string page = ReadFile(kVeskPage);
  ASSERT_FALSE(page.empty()) << kVeskPage;
  const std::vector<std::string> subcommands = Subcommands();
  ASSERT_GE(subcommands.size(), 10u);
  for (const std::string& option : Options(RunVesk({"--help"}).out))
    EXPECT_NE(Plain(page).find(option), std::string::npos) << option;
  for (const std::string& name : subcommands) {
    const ProcessResult help = RunVesk({name, "--help"});
    EXPECT_EQ(help.status, 0) << name;
    const std::string section = SectionOf(page, name);
    ASSERT_FALSE(section.empty()) << "no section for vesk " << name;
    for (const std::string& option : Options(help.out))
      EXPECT_NE(section.find(option), std::string::npos) << "vesk " << name << " " << option;
    // Its exit statuses, in its section and under EXIT STATUS.
    const size_t exit = help.out.find("Exit status: ");
    if (exit == std::string::npos) continue;
    const std::string statuses = Squeezed(help.out.substr(exit + 13, help.out.find("\n\n", exit) - exit - 13));
    EXPECT_NE(Squeezed(section).find(statuses), std::string::npos) << name;
    const std::string listed = Squeezed(Plain(page).substr(Plain(page).find(".SH \"EXIT STATUS\"")));
    EXPECT_NE(listed.find(".B vesk " + name + " " + statuses), std::string::npos) << name;
  }
}

TEST(ManPage, EditorPageHasEveryOptionOfItsHelp) {
  if (!VESK_HAVE_GUI) GTEST_SKIP() << "vesk-gui is not built";
  ProcessOptions offscreen;
  offscreen.env = {"QT_QPA_PLATFORM=offscreen"};
  const ProcessResult help = RunProcess({std::string(VESK_BIN_DIR) + "/vesk-gui", "--help"}, offscreen);
  ASSERT_EQ(help.status, 0) << help.err;
  const std::set<std::string> options = Options(help.out);
  ASSERT_TRUE(options.count("--help") && options.count("--version")) << help.out;
  const std::string page = Plain(ReadFile(kEditorPage));
  for (const std::string& option : options) EXPECT_NE(page.find(option), std::string::npos) << option;
}

TEST(ManPage, GroffReadsThePagesWithoutWarnings) {
  const std::string groff = Which("groff");
  if (groff.empty()) GTEST_SKIP() << "groff is not installed";
  for (const fs::path& page : {kVeskPage, kEditorPage}) {
    const ProcessResult render = RunProcess({groff, "-k", "-man", "-Tutf8", "-ww", "-z", page.string()});
    EXPECT_EQ(render.status, 0) << page;
    EXPECT_EQ(render.err, "") << page;
  }
}

}  // namespace
}  // namespace vesk::testing
