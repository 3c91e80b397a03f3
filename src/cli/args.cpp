/*
 * Turns the words after a subcommand into positionals and options in one left-to-right pass, then
 * answers lookups from the multimap that pass filled. Parse stops at the first wrong word and
 * keeps what it had stored by then, so the subcommands read the object only after it returned
 * true. It clears nothing at the start, so one object serves one command line.
 */
#include "cli/args.h"

namespace vesk::cli {

namespace {

const OptionSpec* FindSpec(const std::vector<OptionSpec>& allowed, const std::string& name) {
  for (const OptionSpec& option : allowed)
    if (name == option.name) return &option;
  return nullptr;
}

}  // namespace

bool Args::Parse(const std::vector<std::string>& words, const std::vector<OptionSpec>& allowed, std::string& error) {
  bool options_done = false;
  for (size_t i = 0; i < words.size(); ++i) {
    const std::string& word = words[i];
    // A lone "-" and single-dash words such as "-x" count as positional.
    if (options_done || word.size() < 2 || word.compare(0, 2, "--") != 0) {
      positional_.push_back(word);
      continue;
    }
    if (word == "--") {
      options_done = true;
      continue;
    }
    std::string name = word.substr(2);
    std::optional<std::string> value;
    // Only the first '=' splits: "--relation=a=b" gives the name "relation" and the value "a=b".
    if (size_t eq = name.find('='); eq != std::string::npos) {
      value = name.substr(eq + 1);
      name.resize(eq);
    }
    const OptionSpec* option = FindSpec(allowed, name);
    if (option == nullptr) {
      error = "unknown option --" + name;
      return false;
    }
    if (option->takes_value && !value) {
      if (i + 1 >= words.size()) {
        error = "option --" + name + " needs a value";
        return false;
      }
      // The next word is taken whatever it looks like, so "--out --image" gives out the value
      // "--image".
      value = words[++i];
    }
    if (!option->takes_value && value) {
      error = "option --" + name + " takes no value";
      return false;
    }
    // No option is meant to be given twice: the second would silently win.
    if (options_.count(name) != 0 && !option->repeatable) {
      error = "option --" + name + " is given more than once";
      return false;
    }
    options_.emplace(name, value.value_or(""));
  }
  return true;
}

std::optional<std::string> Args::Get(const std::string& name) const {
  auto it = options_.find(name);
  if (it == options_.end()) return std::nullopt;
  return it->second;
}

std::vector<std::string> Args::GetAll(const std::string& name) const {
  std::vector<std::string> values;
  for (auto [it, end] = options_.equal_range(name); it != end; ++it) values.push_back(it->second);
  return values;
}

}  // namespace vesk::cli
