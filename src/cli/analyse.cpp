// Placeholder until the subsystem behind this subcommand lands.
#include <iostream>

#include "cli/subcommands.h"

namespace vesk::cli {

int CmdAnalyse(const Words&) {
  std::cerr << "vesk: this subcommand is not built yet\n";
  return 70;
}

}  // namespace vesk::cli
