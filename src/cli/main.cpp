// vesk: the workbench without its window.
#include <csignal>
#include <cstdio>
#include <cstring>
#include <new>
#include <iostream>
#include <string>
#include <vector>

#include "base/memory_budget.h"
#include "cli/args.h"
#include "cli/standard_output.h"
#include "cli/subcommands.h"

namespace {

void PrintHelp() {
  std::cout << "Usage: vesk SUBCOMMAND [ARGS...]\n"
               "       vesk --help | --version\n\n"
               "The rule-based analysis workbench for Russian text.\n\n"
               "Subcommands:\n";
  for (const auto& sub : vesk::cli::kSubcommands)
    std::cout << "  " << sub.name << std::string(12 - std::strlen(sub.name), ' ') << sub.summary << '\n';
  std::cout << "\nRun 'vesk SUBCOMMAND --help' for the options of one subcommand.\n"
               "Run 'vesk help language' for the builtins of the script language.\n";
}

int OutOfMemory(const char* subcommand, const std::exception& error) {
  std::fflush(stdout);
  std::fprintf(stderr, "vesk: %s: error: %s\n", subcommand, vesk::memory_budget::FailureText(error).c_str());
  return vesk::cli::kExitSoftware;
}

int Dispatch(int argc, char** argv) {
  if (argc < 2) {
    PrintHelp();
    return vesk::cli::kExitUsage;
  }
  std::string first = argv[1];
  if (first == "--help" || first == "-h" || (first == "help" && argc == 2)) {
    PrintHelp();
    return vesk::cli::kExitOk;
  }
  if (first == "--version") {
    std::cout << "vesk " VESK_VERSION_TEXT "\n";
    return vesk::cli::kExitOk;
  }
  std::vector<std::string> words(argv + 2, argv + argc);
  if (first == "help") return vesk::cli::CmdHelp(words);
  for (const auto& sub : vesk::cli::kSubcommands) {
    if (first != sub.name) continue;
    // The last resort: memory that runs out where nothing nearer handles it
    // ends the command with a clear error instead of an abort.
    try {
      return sub.run(words);
    } catch (const vesk::MemoryBudgetExceeded& error) {
      return OutOfMemory(sub.name, error);
    } catch (const std::bad_alloc& error) {
      return OutOfMemory(sub.name, error);
    }
  }
  return vesk::cli::UsageError("", "unknown subcommand '" + first + "'");
}

}  // namespace

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  // A write past the file size limit fails with an error that is reported,
  // instead of ending the process.
  std::signal(SIGXFSZ, SIG_IGN);
  vesk::cli::PrepareStandardStreams();
  // Whatever a command wrote to standard output has gone out, or its
  // failure is told (exit 74).
  return vesk::cli::FinishStandardOutput(Dispatch(argc, argv));
}
