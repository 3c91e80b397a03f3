// vesk build-data --from DIR --out DIR: the data directory from the source
// dictionary.
#include <iostream>
#include <sstream>

#include "cli/args.h"
#include "cli/subcommands.h"
#include "cli/report.h"
#include "cli/standard_output.h"
#include "dataset/dataset_build.h"
#include "morphology/data_file.h"
#include "morphology/data_image.h"

namespace vesk::cli {

namespace {

void PrintBuildDataHelp() {
  std::cout << "Usage: vesk build-data --from DIR --out DIR\n"
               "       vesk build-data --image DIR\n\n"
               "Builds a data directory (types.chn, end.mdl, main.dic, types.par,\n"
               "lists/*.ves, the image morphology.img and its seal) from the Russian\n"
               "dictionary in DIR (the dicts/ folder of the npm package az 0.2.3).\n"
               "An ordinal's lemma is its own masculine nominative singular (второй),\n"
               "a verb's, participle's and gerund's the infinitive (содержать).\n\n"
               "With --image, only writes the image of the data directory DIR from its\n"
               "main.dic and end.mdl (after editing them by hand).\n\n"
               "The files are written into a temporary folder beside the --out directory,\n"
               "which takes its place only once all are complete: when one cannot be\n"
               "written (a full disk), the --out directory is left as it was. What an\n"
               "old --out directory holds besides these files (user.dic, lists of your\n"
               "own) is kept.\n\n"
               "Exit status: 0 built, 1 a source file is missing or damaged, 64 wrong\n"
               "command line, 66 a source file (with --image: main.dic or end.mdl)\n"
               "cannot be read (a directory, a FIFO), 74 an output file cannot be\n"
               "written.\n";
}

// The image of a data directory's text files, written on its own.
int WriteImage(const std::string& data_dir) {
  // The starting value matters only if a failure leaves kind alone: it then ends in the general
  // message below the switch.
  DataImage::WriteFailure kind = DataImage::WriteFailure::kTextFiles;
  // The optional is inverted: it holds a text on failure and is empty on success, so kind has a
  // meaning only inside this block.
  if (std::optional<std::string> failure = DataImage::WriteFor(data_dir, &kind)) {
    const std::string image = JoinDataPath(data_dir, kDataImageName);
    // Each kind has its own exit status, and the failure text plays a different part in each
    // message: after kWrite it is the reason the image was not written, after kUnreadable it
    // stands as the thing that could not be read.
    switch (kind) {
      case DataImage::WriteFailure::kWrite:
        std::cerr << "vesk: build-data: cannot write " << image << ": " << *failure << '\n';
        return kExitIoError;
      case DataImage::WriteFailure::kUnreadable:
        std::cerr << "vesk: build-data: no image of " << image << ": cannot read " << *failure << '\n';
        return kExitNoInput;
      // Leaves the switch for the message and kExitBuildFailed below, which also catch a kind
      // without a case of its own.
      case DataImage::WriteFailure::kTextFiles: break;
    }
    std::cerr << "vesk: build-data: no image of " << image << ": " << *failure << '\n';
    return kExitBuildFailed;
  }
  return kExitOk;
}

}  // namespace

// Runs in one of two modes, picked by --image: writing the image alone, or building the whole
// directory. Wrong words are refused before --help is looked at, but --help comes before the
// checks for missing options, so it works on its own.
int CmdBuildData(const Words& words) {
  Args args;
  std::string error;
  if (!args.Parse(words, {{"from", true}, {"out", true}, {"image", true}, {"help", false}}, error))
    return UsageError("build-data", error);
  if (args.Has("help")) {
    PrintBuildDataHelp();
    return kExitOk;
  }
  if (!args.positional().empty()) return UsageError("build-data", "unexpected argument '" + args.positional()[0] + "'");
  // An option given with an empty value still counts as given, since Get returns an optional
  // holding "" for "--image=" and no value only when the option is absent.
  if (args.Get("image")) {
    if (args.Get("from") || args.Get("out")) return UsageError("build-data", "--image goes without --from and --out");
    return WriteImage(*args.Get("image"));
  }
  // Checked only after the image mode has returned, because that mode has no use for either
  // option.
  if (!args.Get("from") || !args.Get("out")) return UsageError("build-data", "--from and --out are needed");
  dataset::DataSetSummary summary;
  // The summary is filled in for both outcomes: its problems and failure flags are read when the
  // build fails, its counts when it succeeds.
  if (!dataset::BuildDataSet(*args.Get("from"), *args.Get("out"), summary)) {
    for (const std::string& problem : summary.problems) std::cerr << "vesk: build-data: " << problem << '\n';
    // Tested before unusable_source, so a failed write decides the exit status when both flags are
    // set.
    if (summary.write_failed) return kExitIoError;
    return summary.unusable_source ? kExitNoInput : 1;
  }
  StandardOutput out;
  std::ostringstream text;
  text << "entries " << summary.entries << '\n'
       << "models " << summary.models << '\n'
       << "types " << summary.types << '\n'
       << "word forms " << summary.word_forms << " (" << summary.skipped << " skipped)\n"
       << "lists predl " << summary.list_words[0] << ", vvodn " << summary.list_words[1] << ", soyuz "
       << summary.list_words[2] << '\n';
  out.Add(text.str());
  // The data directory is already built here, yet the command still ends with kExitIoError when
  // the counts cannot be written out.
  return out.Finish() ? kExitOk : kExitIoError;
}

}  // namespace vesk::cli
