// A lookup cache over the parser's tables: the first entry of a name (and,
// for variables, of a name in one scope), found in constant time. The tables
// only grow, so the cache indexes the entries appended since its last use
// before each lookup; a table that shrank is indexed again from the start.
// A hit is checked against the table, so a renamed entry cannot mislead it.
// Internal to the engine.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/program.h"

namespace vesk {

class TableIndex {
 public:
  // The index of the first variable named `name` whose scope is `scope`,
  // or -1.
  int FirstVariable(const std::vector<Variable>& table, std::string_view name, std::string_view scope);
  // The index of the first function or label named `name`, or -1.
  int FirstFunction(const std::vector<Function>& table, std::string_view name);
  int FirstLabel(const std::vector<Label>& table, std::string_view name);

 private:
  struct Keyed {
    std::unordered_map<std::string, int> first;  // key -> first index
    size_t indexed = 0;                          // entries indexed so far
  };

  Keyed variables_;
  Keyed functions_;
  Keyed labels_;
};

}  // namespace vesk
