// The exit statuses of the vesk commands, in one place. The numbers are
// part of the command-line contract (scripts test them); a number may carry
// more than one meaning, each named here, and which one a command means is
// told in its --help. 64 and up follow the BSD sysexits numbers.
#pragma once

namespace vesk::workbench {

enum ExitStatus : int {
  // The command did what it was asked.
  kExitOk = 0,
  // `run`, `check`, `readings`: the script has an error while it is loaded
  // (pass 1).
  kExitPass1 = 1,
  // `add-word`: the word or its line is refused; nothing is added.
  kExitRejected = 1,
  // `remove-word`: the user dictionary has no line of the word (or there is
  // no user dictionary); nothing is removed.
  kExitNotRemoved = 1,
  // `build-data`: what the data set is built from is missing or wrong.
  kExitBuildFailed = 1,
  // `run`, `readings`: the script has an error while it runs (pass 2).
  kExitPass2 = 2,
  // `run`: the user stopped the run (a second Ctrl-C); nothing is printed.
  kExitStopped = 3,
  // A wrong command line, an output that is one of the inputs included.
  kExitUsage = 64,
  // An input holds what it should not: a file that is not CoNLL-U, an empty
  // one, files of different texts (`eval`, `diff`), a line that is no trace
  // event (`trace`).
  kExitDataError = 65,
  // `readings`: the corpus has no sentence of the number asked for. The
  // same number as kExitDataError, a meaning of its own.
  kExitNoSentence = 65,
  // An input cannot be read or used: the script, a corpus or the data
  // directory that is not there, a corpus that changes while it is read, a
  // data file that cannot be used.
  kExitNoInput = 66,
  // An internal fault, or memory that ran out outside a run's script (the
  // last resort).
  kExitSoftware = 70,
  // An output (a file, standard output) cannot be opened, written or closed.
  kExitIoError = 74,
};

}  // namespace vesk::workbench
