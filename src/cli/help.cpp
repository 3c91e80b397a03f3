// vesk --help, vesk help [SUBCOMMAND | language]: the general help, one
// subcommand's help, or the builtins of the script language.
#include <cstring>
#include <iostream>

#include "analysis/builtin_help.h"
#include "cli/args.h"
#include "cli/subcommands.h"

namespace vesk::cli {

void PrintHelp() {
  std::cout << "Usage: vesk SUBCOMMAND [ARGS...]\n"
               "       vesk --help | --version\n\n"
               "The rule-based analysis workbench for Russian text.\n\n"
               "Subcommands:\n";
  for (const auto& sub : kSubcommands)
    std::cout << "  " << sub.name << std::string(12 - std::strlen(sub.name), ' ') << sub.summary << '\n';
  std::cout << "\nRun 'vesk SUBCOMMAND --help' for the options of one subcommand.\n"
               "Run 'vesk help language' for the builtins of the script language.\n";
}

int CmdHelp(const Words& words) {
  if (words.empty() || (words.size() == 1 && words[0] == "help")) {
    PrintHelp();
    return kExitOk;
  }
  if (words.size() > 1) return UsageError("", "help takes one SUBCOMMAND, or 'language'");
  if (words[0] == "language") {
    std::cout << BuiltinReference();
    return kExitOk;
  }
  for (const auto& sub : kSubcommands)
    if (words[0] == sub.name) return sub.run({"--help"});
  return UsageError("", "no help on '" + words[0] + "': name a subcommand, or 'language'");
}

}  // namespace vesk::cli
