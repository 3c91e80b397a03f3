// vesk: the workbench without its window.
#include <csignal>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "cli/args.h"
#include "cli/subcommands.h"

namespace {

void PrintHelp() {
  std::cout << "Usage: vesk SUBCOMMAND [ARGS...]\n"
               "       vesk --help | --version\n\n"
               "The rule-based analysis workbench for Russian text.\n\n"
               "Subcommands:\n";
  for (const auto& sub : vesk::cli::kSubcommands)
    std::cout << "  " << sub.name << std::string(12 - std::strlen(sub.name), ' ')
              << sub.summary << '\n';
  std::cout << "\nRun 'vesk SUBCOMMAND --help' for the options of one subcommand.\n";
}

}  // namespace

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  // A write past the file size limit fails with an error that is reported,
  // instead of ending the process.
  std::signal(SIGXFSZ, SIG_IGN);
  if (argc < 2) {
    PrintHelp();
    return vesk::cli::kExitUsage;
  }
  std::string first = argv[1];
  if (first == "--help" || first == "-h" || first == "help") {
    PrintHelp();
    return vesk::cli::kExitOk;
  }
  if (first == "--version") {
    std::cout << "vesk " VESK_VERSION_TEXT "\n";
    return vesk::cli::kExitOk;
  }
  std::vector<std::string> words(argv + 2, argv + argc);
  for (const auto& sub : vesk::cli::kSubcommands)
    if (first == sub.name) return sub.run(words);
  return vesk::cli::UsageError("", "unknown subcommand '" + first + "'");
}
