/*
 * Reports a wrong command line on standard error and returns the usage exit status, so that a
 * subcommand can end with this one call.
 */
#include <iostream>

#include "cli/args.h"
#include "cli/subcommands.h"
#include "workbench/shown_name.h"

namespace vesk::cli {

int UsageError(const std::string& subcommand, const std::string& message) {
  std::cerr << "vesk: " << workbench::ShownName(message) << '\n';
  if (subcommand.empty()) std::cerr << "Try 'vesk --help'.\n";
  else std::cerr << "Try 'vesk " << subcommand << " --help'.\n";
  return kExitUsage;
}

}  // namespace vesk::cli
