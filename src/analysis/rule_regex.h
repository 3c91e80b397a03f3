// Regular expressions on word forms, for the rule builtin "match": Debian's
// PCRE2 in UTF-8 mode with Unicode properties (\w, \d, [[:alpha:]] and case
// folding know Cyrillic), over the form converted from code page 1251. An
// expression is compiled once (JIT where the library has it) and kept by
// its text; matching allocates nothing once the buffers have grown.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace vesk {

class CRegexCache {
 public:
  CRegexCache();
  ~CRegexCache();
  CRegexCache(const CRegexCache&) = delete;
  CRegexCache& operator=(const CRegexCache&) = delete;

  struct Compiled;
  // The compiled expression of `cp1251` (the text inside the quotes), or
  // null when it does not compile; `why` then says so, with the library's
  // message and the column (counted in characters from 1).
  const Compiled* Get(std::string_view cp1251, std::string& why);
  // Whether the expression matches somewhere in `form` (code page 1251).
  bool Matches(const Compiled& regex, std::string_view form);

 private:
  struct TextHash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
  };
  std::unordered_map<std::string, std::unique_ptr<Compiled>, TextHash, std::equal_to<>> m_Compiled;
  std::string m_Utf8;           // the form being matched, as UTF-8
  void* m_MatchData = nullptr;  // pcre2_match_data_8, one pair: matching only asks whether
};

// What is wrong with an expression (code page 1251), for a warning before
// the run: the library's message and the column; empty when it compiles.
std::string RegexProblem(std::string_view cp1251);

}  // namespace vesk
