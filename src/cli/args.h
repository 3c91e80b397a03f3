// Command-line arguments of one subcommand: positional words and --options.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "workbench/exit_status.h"

namespace vesk::cli {

// The exit statuses of every subcommand (workbench/exit_status.h).
using enum workbench::ExitStatus;

struct OptionSpec {
  const char* name;  // without the leading "--"
  bool takes_value;
  bool repeatable = false;  // may be given more than once (GetAll)
};

class Args {
 public:
  // Parses argv-style words against the allowed options. "--name value",
  // "--name=value" and flags are accepted; "--" ends the options. An option
  // given twice is a wrong command line, unless it is repeatable. On a wrong command line returns
  // false and sets error to a one-line message.
  bool Parse(const std::vector<std::string>& words, const std::vector<OptionSpec>& allowed, std::string& error);

  const std::vector<std::string>& positional() const { return positional_; }
  bool Has(const std::string& name) const { return options_.count(name) != 0; }
  // The value of an option (of a repeatable one, the first).
  std::optional<std::string> Get(const std::string& name) const;
  // Every value of a repeatable option, in the order given.
  std::vector<std::string> GetAll(const std::string& name) const;

 private:
  std::vector<std::string> positional_;
  std::multimap<std::string, std::string> options_;
};

}  // namespace vesk::cli
