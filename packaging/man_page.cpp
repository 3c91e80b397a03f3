// vesk_man_page VESK TEMPLATE OUT: writes the manual page vesk.1 from the
// --help texts of the built vesk, so that the page and --help never differ.
// The subcommands are those `vesk --help` lists; each `vesk SUB --help` gives
// its section: the usage as a synopsis, the prose as paragraphs (indented
// lines as examples), the options as tagged paragraphs, the exit statuses.
// TEMPLATE holds the rest of the page; its lines @SYNOPSIS@, @DESCRIPTION@,
// @SUBCOMMANDS@ and @EXIT_STATUS@ are replaced by what the texts give, and
// @VERSION@ by the first line of `vesk --version`.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

std::string Run(const std::string& vesk, const std::string& args, bool& ok) {
  std::string quoted = "'";
  for (char c : vesk) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  quoted += "'";
  FILE* pipe = ::popen((quoted + " " + args + " 2>&1").c_str(), "r");
  if (pipe == nullptr) {
    ok = false;
    return {};
  }
  std::string text;
  char chunk[4096];
  size_t n;
  while ((n = std::fread(chunk, 1, sizeof chunk, pipe)) > 0) text.append(chunk, n);
  if (::pclose(pipe) != 0) ok = false;
  return text;
}

Lines SplitLines(const std::string& text) {
  Lines lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

size_t Indent(const std::string& line) {
  const size_t first = line.find_first_not_of(' ');
  return first == std::string::npos ? line.size() : first;
}

std::string Trim(const std::string& line) { return line.substr(Indent(line)); }

// Text as roff reads it literally: backslashes and minus signs escaped, and
// a line that would begin with a control character protected.
std::string Escape(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\\') out += "\\e";
    else if (c == '-') out += "\\-";
    else out += c;
  }
  if (!out.empty() && (out[0] == '.' || out[0] == '\'')) out = "\\&" + out;
  return out;
}

// The blocks of a help text: runs of lines between blank lines.
std::vector<Lines> Blocks(const Lines& lines) {
  std::vector<Lines> blocks(1);
  for (const std::string& line : lines) {
    if (Trim(line).empty()) {
      if (!blocks.back().empty()) blocks.emplace_back();
    } else {
      blocks.back().push_back(line);
    }
  }
  if (blocks.back().empty()) blocks.pop_back();
  return blocks;
}

// "Usage: vesk run SCRIPT ..." and its continuation lines, as a synopsis.
std::string Synopsis(const Lines& usage) {
  const std::string prefix = "Usage: ";
  std::string out = ".nf\n";
  for (const std::string& line : usage) {
    std::string text = line.rfind(prefix, 0) == 0 ? line.substr(prefix.size())
                                                  : line.substr(std::min(Indent(line), prefix.size()));
    out += Escape(text) + "\n";
  }
  return out + ".fi\n";
}

// A paragraph of prose: lines indented by two or more are shown as they are.
std::string Prose(const Lines& block) {
  std::string out = ".PP\n";
  bool literal = false;
  for (const std::string& line : block) {
    const bool indented = Indent(line) >= 2;
    if (indented != literal) out += indented ? ".RS\n.nf\n" : ".fi\n.RE\n";
    literal = indented;
    out += Escape(indented ? line.substr(2) : Trim(line)) + "\n";
  }
  if (literal) out += ".fi\n.RE\n";
  return out;
}

// Where the text of an entry begins: after the first gap of two blanks, or
// else at the column its continuation lines are indented to.
size_t TextColumn(const std::string& line, const std::string* next) {
  const size_t gap = line.find("  ", 2);
  if (gap != std::string::npos) return gap;
  if (next != nullptr && Indent(*next) > 2 && Indent(*next) < line.size()) return Indent(*next);
  return line.size();
}

// "  --name VALUE  what it does" and its deeper continuation lines, or
// "  name        summary" in the list of subcommands.
std::string TaggedList(const Lines& block) {
  std::string out = ".PP\n" + Escape(Trim(block[0])) + "\n";
  for (size_t i = 1; i < block.size(); ++i) {
    const std::string& line = block[i];
    if (Indent(line) == 2) {
      const size_t column = TextColumn(line, i + 1 < block.size() ? &block[i + 1] : nullptr);
      std::string tag = line.substr(2, column - 2);
      tag.erase(tag.find_last_not_of(' ') + 1);
      const size_t space = tag.find(' ');
      out += ".TP\n\\fB" + Escape(tag.substr(0, space)) + "\\fR";
      if (space != std::string::npos) out += Escape(tag.substr(space));
      out += "\n";
      if (column < line.size()) out += Escape(Trim(line.substr(column))) + "\n";
    } else {
      out += Escape(Trim(line)) + "\n";
    }
  }
  return out;
}

bool IsList(const Lines& block) { return block[0] == "Options:" || block[0] == "Subcommands:"; }

struct Help {
  std::string synopsis;
  std::string body;
  std::string exit_status;  // the text after "Exit status: ", joined
};

Help Convert(const std::string& text) {
  Help help;
  for (const Lines& block : Blocks(SplitLines(text))) {
    if (block[0].rfind("Usage: ", 0) == 0) {
      help.synopsis = Synopsis(block);
    } else if (IsList(block)) {
      help.body += TaggedList(block);
    } else {
      help.body += Prose(block);
      if (block[0].rfind("Exit status: ", 0) == 0) {
        for (const std::string& line : block) help.exit_status += Trim(line) + " ";
        help.exit_status = help.exit_status.substr(13, help.exit_status.size() - 14);
      }
    }
  }
  return help;
}

// The subcommands `vesk --help` lists: the first word of each line of its
// "Subcommands:" block.
Lines SubcommandNames(const std::string& main_help) {
  Lines names;
  for (const Lines& block : Blocks(SplitLines(main_help))) {
    if (block[0] != "Subcommands:") continue;
    for (size_t i = 1; i < block.size(); ++i) {
      const std::string entry = Trim(block[i]);
      names.push_back(entry.substr(0, entry.find(' ')));
    }
  }
  return names;
}

struct Page {
  std::string synopsis;
  std::string description;
  std::string subcommands;
  std::string exit_status;
};

bool Gather(const std::string& vesk, Page& page) {
  bool ok = true;
  const std::string main_text = Run(vesk, "--help", ok);
  const Help main_help = Convert(main_text);
  page.synopsis = main_help.synopsis;
  page.description = main_help.body;
  for (const std::string& name : SubcommandNames(main_text)) {
    // A subcommand whose --help fails still gets its section (the tests
    // name it); the page is not left out of the build for it.
    bool answered = true;
    const Help help = Convert(Run(vesk, name + " --help", answered));
    if (!answered) std::cerr << "vesk_man_page: warning: vesk " << name << " --help failed\n";
    page.subcommands += ".SS \"vesk " + Escape(name) + "\"\n" + help.synopsis + help.body;
    if (!help.exit_status.empty())
      page.exit_status += ".TP\n.B vesk " + Escape(name) + "\n" + Escape(help.exit_status) + "\n";
  }
  return ok && !page.subcommands.empty();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: vesk_man_page VESK TEMPLATE OUT\n";
    return 64;
  }
  const std::string vesk = argv[1];
  Page page;
  bool ok = Gather(vesk, page);
  const Lines version = SplitLines(Run(vesk, "--version", ok));
  std::ifstream in(argv[2]);
  if (!ok || version.empty() || !in) {
    std::cerr << "vesk_man_page: cannot read the help texts of " << vesk << " or " << argv[2] << "\n";
    return 1;
  }
  std::ostringstream out;
  for (std::string line; std::getline(in, line);) {
    if (line == "@SYNOPSIS@") out << page.synopsis;
    else if (line == "@DESCRIPTION@") out << page.description;
    else if (line == "@SUBCOMMANDS@") out << page.subcommands;
    else if (line == "@EXIT_STATUS@") out << page.exit_status;
    else if (size_t at = line.find("@VERSION@"); at != std::string::npos)
      out << line.replace(at, 9, version[0]) << '\n';
    else out << line << '\n';
  }
  std::ofstream file(argv[3], std::ios::binary);
  file << out.str();
  file.close();
  if (!file) {
    std::cerr << "vesk_man_page: cannot write " << argv[3] << "\n";
    return 1;
  }
  return 0;
}
