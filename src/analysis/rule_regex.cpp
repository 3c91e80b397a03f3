#include "analysis/rule_regex.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include "base/code_page.h"

namespace vesk {

namespace {

// Compiled expressions kept per analysis object; the cache is emptied when full.
constexpr size_t kRegexCacheLimit = 256;

// The number of characters in the first `bytes` bytes of a UTF-8 text.
size_t CharactersIn(std::string_view utf8, size_t bytes) {
  size_t count = 0;
  for (size_t i = 0; i < bytes && i < utf8.size(); ++i)
    if ((static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80) ++count;
  return count;
}

pcre2_code* Compile(std::string_view cp1251, std::string& why) {
  const std::string utf8 = Cp1251ToUtf8(cp1251);
  int error = 0;
  PCRE2_SIZE offset = 0;
  pcre2_code* code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(utf8.data()), utf8.size(), PCRE2_UTF | PCRE2_UCP,
                                   &error, &offset, nullptr);
  if (code) {
    pcre2_jit_compile(code, PCRE2_JIT_COMPLETE);  // without JIT it is interpreted
    return code;
  }
  PCRE2_UCHAR message[256];
  pcre2_get_error_message(error, message, sizeof message);
  why = std::string(reinterpret_cast<const char*>(message)) + " at column " +
        std::to_string(CharactersIn(utf8, offset) + 1);
  return nullptr;
}

}  // namespace

struct CRegexCache::Compiled {
  pcre2_code* code = nullptr;
  std::string why;  // when it does not compile
  ~Compiled() { pcre2_code_free(code); }
};

CRegexCache::CRegexCache() : m_MatchData(pcre2_match_data_create(1, nullptr)) {}

CRegexCache::~CRegexCache() { pcre2_match_data_free(static_cast<pcre2_match_data*>(m_MatchData)); }

const CRegexCache::Compiled* CRegexCache::Get(std::string_view cp1251, std::string& why) {
  auto hit = m_Compiled.find(cp1251);
  if (hit == m_Compiled.end()) {
    if (m_Compiled.size() >= kRegexCacheLimit) m_Compiled.clear();
    auto compiled = std::make_unique<Compiled>();
    compiled->code = Compile(cp1251, compiled->why);
    hit = m_Compiled.emplace(std::string(cp1251), std::move(compiled)).first;
  }
  if (!hit->second->code) {
    why = hit->second->why;
    return nullptr;
  }
  return hit->second.get();
}

bool CRegexCache::Matches(const Compiled& regex, std::string_view form) {
  m_Utf8.clear();
  AppendCp1251AsUtf8(m_Utf8, form);
  // A converted text is valid UTF-8: the library need not check it again.
  const int rc = pcre2_match(regex.code, reinterpret_cast<PCRE2_SPTR>(m_Utf8.data()), m_Utf8.size(), 0,
                             PCRE2_NO_UTF_CHECK, static_cast<pcre2_match_data*>(m_MatchData), nullptr);
  return rc >= 0;  // 0: matched, with more pairs than the one asked for
}

std::string RegexProblem(std::string_view cp1251) {
  std::string why;
  pcre2_code* code = Compile(cp1251, why);
  pcre2_code_free(code);
  return why;
}

}  // namespace vesk
