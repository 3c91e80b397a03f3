// How well guessing predicts words the dictionary lacks, measured on words
// it has. The distinct word forms of a real corpus that the dictionary knows
// are split: every tenth (by a hash of the form) is held out. Every entry
// that gives a held-out form a reading is removed, in a copy of the data
// directory written for the test, and the held-out forms are then analysed
// with guessing on. A form is right when a guessed reading has the part of
// speech and the lemma of one of its readings in the full dictionary.
// Also: the share of the corpus's words that get readings without and with
// guessing, and the time guessing takes. Prints the figures.
//
//   bench_guess_accuracy [CORPUS] [DATA]
//
// CORPUS (UTF-8 or code page 1251) defaults to the real corpus of the set-up
// (build/corpus/fortunes.txt), DATA to the real data directory.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "base/code_page.h"
#include "morphology/data_file.h"
#include "morphology/morfology.h"
#include "morphology/type_table.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

bool IsLetter(unsigned char c) { return c >= 0xC0 || c == 0xA8 || c == 0xB8; }

// The word forms of a text (code page 1251): runs of letters with inner
// hyphens, ё made е, lower-cased; with the number of times each occurs.
std::map<std::string, int> WordForms(const std::string& text) {
  std::map<std::string, int> forms;
  std::string word;
  for (size_t i = 0; i <= text.size(); ++i) {
    const unsigned char c = i < text.size() ? static_cast<unsigned char>(text[i]) : ' ';
    const bool inner_hyphen = c == '-' && !word.empty() && i + 1 < text.size() &&
                              IsLetter(static_cast<unsigned char>(text[i + 1]));
    if (IsLetter(c) || inner_hyphen) {
      word += static_cast<char>(c == 0xB8 || c == 0xA8 ? 0xE5 : c);
    } else if (!word.empty()) {
      vesk::LowerCaseForm(word);
      ++forms[word];
      word.clear();
    }
  }
  return forms;
}

uint32_t Hash(const std::string& text) {
  uint32_t h = 2166136261u;
  for (char c : text) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
  return h;
}

using Truth = std::set<std::pair<int, std::string>>;  // (part of speech, lemma)

struct HeldOut {
  std::map<std::string, Truth> truth;  // by form
  std::set<int> entries;               // entries to remove
};

HeldOut HoldOut(vesk::CMorfology& full, const std::map<std::string, int>& forms) {
  HeldOut held;
  for (const auto& [form, count] : forms) {
    if (Hash(form) % 10 != 0) continue;
    full.m_Results.clear();
    full.AnalyseWord(form, 0, 2);
    if (full.m_Results.empty()) continue;
    for (const vesk::CMorfologyWord& r : full.m_Results) {
      held.truth[form].insert({r.m_Gram[0], std::string(r.Lemma())});
      held.entries.insert(r.m_DicIndex);
    }
  }
  return held;
}

// A copy of the data directory without the held-out entries.
std::string WriteReducedData(const vesk::CMorfology& full, const std::set<int>& removed, const std::string& data) {
  const fs::path dir = fs::temp_directory_path() / "vesk_guess_accuracy";
  fs::create_directories(dir);
  for (const char* name : {"end.mdl", "types.chn", "types.par"})
    fs::copy_file(fs::path(data) / name, dir / name, fs::copy_options::overwrite_existing);
  std::ofstream dic(dir / "main.dic", std::ios::binary | std::ios::trunc);
  for (int x = 0; x < full.m_DicCount; ++x)
    if (!removed.count(x))
      dic << full.Dic()[x].m_Stem << ' ' << full.Dic()[x].m_Model << ' ' << full.Dic()[x].m_TypeName << '\n';
  return dir.string();
}

double Percent(long long part, long long whole) { return whole == 0 ? 0 : 100.0 * part / whole; }

void Coverage(vesk::CMorfology& m, const std::map<std::string, int>& forms, bool guess) {
  m.SetGuessing(guess);
  long long tokens = 0, known_tokens = 0, types = 0, known_types = 0;
  for (const auto& [form, count] : forms) {
    m.m_Results.clear();
    m.AnalyseWord(form, 0, 2);
    const bool known = !m.m_Results.empty();
    tokens += count;
    ++types;
    known_tokens += known ? count : 0;
    known_types += known;
  }
  std::printf("  %s: %.2f %% of the words (%.2f %% of the distinct forms) get readings\n",
              guess ? "with guessing   " : "without guessing", Percent(known_tokens, tokens),
              Percent(known_types, types));
}

// What the guesses of the held-out forms came to.
struct Score {
  int still_known = 0, none = 0, guessed = 0, readings = 0;
  int pos_lemma_any = 0, pos_lemma_first = 0, lemma_any = 0, pos_any = 0;
  double first_ms = 0, rest_ms = 0;

  void Count(const Truth& truth, const std::vector<vesk::CMorfologyWord>& guesses) {
    if (guesses.empty()) {
      ++none;
      return;
    }
    ++guessed;
    readings += static_cast<int>(guesses.size());
    bool any = false, lemma = false, pos = false;
    for (const vesk::CMorfologyWord& r : guesses) {
      any = any || truth.count({r.m_Gram[0], std::string(r.Lemma())});
      for (const auto& [p, l] : truth) {
        lemma = lemma || l == r.Lemma();
        pos = pos || p == r.m_Gram[0];
      }
    }
    pos_lemma_any += any;
    pos_lemma_first += truth.count({guesses[0].m_Gram[0], std::string(guesses[0].Lemma())}) > 0;
    lemma_any += lemma;
    pos_any += pos;
  }

  void Print(const HeldOut& held) const {
    const int asked = guessed + none;
    std::printf("held out: %zu forms (%zu dictionary entries removed), %d still known through other entries\n",
                held.truth.size(), held.entries.size(), still_known);
    std::printf("  guessed %d of %d (%.1f %%), %.2f readings each\n", guessed, asked, Percent(guessed, asked),
                guessed ? static_cast<double>(readings) / guessed : 0.0);
    std::printf("  part of speech and lemma right: %.1f %% (in some reading), %.1f %% (in the first)\n",
                Percent(pos_lemma_any, asked), Percent(pos_lemma_first, asked));
    std::printf("  lemma right: %.1f %%, part of speech right: %.1f %% (in some reading)\n", Percent(lemma_any, asked),
                Percent(pos_any, asked));
    std::printf("  time: first guess %.0f ms (the table of endings is made), then %.3f ms a form\n", first_ms,
                asked > 1 ? rest_ms / (asked - 1) : 0.0);
  }
};

// Guesses every held-out form with the reduced dictionary.
Score GuessHeldOut(vesk::CMorfology& reduced, const HeldOut& held) {
  Score score;
  for (const auto& [form, truth] : held.truth) {
    reduced.SetGuessing(false);
    reduced.m_Results.clear();
    reduced.AnalyseWord(form, 0, 2);
    if (!reduced.m_Results.empty()) {
      ++score.still_known;  // another entry of the dictionary gives it readings
      continue;
    }
    reduced.SetGuessing(true);
    const auto start = Clock::now();
    reduced.AnalyseWord(form, 0, 2);
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    (score.guessed + score.none == 0 ? score.first_ms : score.rest_ms) += ms;
    score.Count(truth, reduced.m_Results);
  }
  return score;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string corpus_path = argc > 1 ? argv[1] : VESK_REAL_CORPUS;
  const std::string data = argc > 2 ? argv[2] : VESK_REAL_DATA;
  std::optional<std::string> bytes = vesk::ReadDataFile(corpus_path);
  if (!bytes || !fs::exists(fs::path(data) / "main.dic")) {
    std::fprintf(stderr, "usage: bench_guess_accuracy [CORPUS] [DATA] (cannot read '%s' or '%s')\n",
                 corpus_path.c_str(), data.c_str());
    return 1;
  }
  const std::map<std::string, int> forms = WordForms(vesk::DecodeTextFile(*bytes).cp1251);
  vesk::CMorfology full(data);
  std::printf("corpus %s: %zu distinct word forms\n", corpus_path.c_str(), forms.size());
  Coverage(full, forms, false);
  Coverage(full, forms, true);

  full.SetGuessing(false);
  const HeldOut held = HoldOut(full, forms);
  const std::string reduced_dir = WriteReducedData(full, held.entries, data);
  vesk::ProcessTypeTable().UnloadTypes();
  vesk::CMorfology reduced(reduced_dir);
  GuessHeldOut(reduced, held).Print(held);
  fs::remove_all(reduced_dir);
  return 0;
}
