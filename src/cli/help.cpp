// vesk help SUBCOMMAND, vesk help language: one subcommand's help, or the
// builtins of the script language (vesk help alone is vesk --help).
#include <iostream>

#include "analysis/builtin_help.h"
#include "cli/args.h"
#include "cli/subcommands.h"

namespace vesk::cli {

int CmdHelp(const Words& words) {
  if (words.size() != 1) return UsageError("", "help takes one SUBCOMMAND, or 'language'");
  if (words[0] == "language") {
    std::cout << BuiltinReference();
    return kExitOk;
  }
  for (const auto& sub : kSubcommands)
    if (words[0] == sub.name) return sub.run({"--help"});
  return UsageError("", "no help on '" + words[0] + "': name a subcommand, or 'language'");
}

}  // namespace vesk::cli
