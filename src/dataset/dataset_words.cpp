// Dictionary lines and word lists of the data set, from the word forms of
// the source's word graph.
#include <algorithm>
#include <cstring>
#include <unordered_set>

#include "dataset/dataset_gram.h"
#include "dataset/dataset_plan.h"
#include "morphology/dictionary.h"

namespace vesk::dataset {

namespace {

// Which word list the forms of a tag feed: bit 0 predl, 1 vvodn, 2 soyuz.
std::vector<uint8_t> ListFlags(const SourceDictionary& source) {
  std::vector<uint8_t> flags;
  for (const std::string& text : source.tags) {
    Tag tag(text);
    flags.push_back(
        static_cast<uint8_t>((tag.Has("PREP") ? 1 : 0) | (tag.Has("Prnt") ? 2 : 0) | (tag.Has("CONJ") ? 4 : 0)));
  }
  return flags;
}

bool StartsWith(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }
bool EndsWith(std::string_view s, std::string_view p) {
  return s.size() >= p.size() && s.substr(s.size() - p.size()) == p;
}

// The key of one dictionary line in the set of lines seen: stem, a zero
// byte, the model number's four bytes.
std::string LineKey(const std::string& stem, int model) {
  std::string key = stem;
  key += '\0';
  key.append(reinterpret_cast<const char*>(&model), sizeof model);
  return key;
}

struct WordWalk {
  const SourceDictionary& source;
  DataSetPlan& plan;
  std::vector<uint8_t> list_flags;
  std::unordered_set<std::string> seen;
  int forms = 0;
  int skipped = 0;

  // One key of the graph: its stem (with the prefix of its model, ё made е)
  // joins the lines; a preposition, conjunction or introductory word gives
  // its lemma (dataset_lemmas.h) to its list.
  void Take(std::string_view key) {
    ++forms;
    std::string_view word;
    int p = 0, i = 0;
    if (!WordsDawg::DecodeKey(key, word, p, i) || p >= static_cast<int>(source.paradigms.size())) {
      ++skipped;
      return;
    }
    const std::vector<uint16_t>& paradigm = source.paradigms[p];
    int n = static_cast<int>(paradigm.size() / 3);
    if (i >= n) {
      ++skipped;
      return;
    }
    const std::string& prefix = source.prefixes[paradigm[2 * n + i]];
    const std::string& suffix = source.suffixes[paradigm[i]];
    if (word.size() < prefix.size() + suffix.size() || !StartsWith(word, prefix) || !EndsWith(word, suffix)) {
      ++skipped;
      return;
    }
    std::string_view stem = word.substr(prefix.size(), word.size() - prefix.size() - suffix.size());
    std::string line_stem = prefix + std::string(stem);
    ReplaceYo(line_stem);
    seen.insert(LineKey(line_stem, plan.model_of[p][i]));
    uint8_t flags = list_flags[paradigm[n + i]];
    if (flags == 0) return;
    const int normal = plan.lemma_of[p][i];
    std::string lemma = source.prefixes[paradigm[2 * n + normal]] + std::string(stem) +
                        source.suffixes[paradigm[normal]];
    ReplaceYo(lemma);
    for (int l = 0; l < 3; ++l)
      if (flags & (1 << l)) plan.lists[l].insert(lemma);
  }
};

}  // namespace

bool PlanDictionary(const SourceDictionary& source, DataSetPlan& plan, int& forms, int& skipped) {
  std::vector<int> model_type(plan.models.size(), 0);
  for (size_t p = 0; p < plan.model_of.size(); ++p)
    for (int m : plan.model_of[p]) model_type[m] = plan.dic_type_of[p];
  WordWalk walk{source, plan, ListFlags(source), {}, 0, 0};
  walk.seen.reserve(1 << 20);
  bool ok = source.words.ForEachKey([&walk](std::string_view key) { walk.Take(key); });
  forms = walk.forms;
  skipped = walk.skipped;
  plan.lines.clear();
  plan.lines.reserve(walk.seen.size());
  for (const std::string& key : walk.seen) {
    DicLine line;
    line.stem = key.substr(0, key.size() - 5);
    std::memcpy(&line.model, key.data() + key.size() - 4, sizeof line.model);
    line.type = model_type[line.model];
    plan.lines.push_back(std::move(line));
  }
  std::sort(plan.lines.begin(), plan.lines.end(), [](const DicLine& a, const DicLine& b) {
    if (a.stem != b.stem) return StemLess(a.stem, b.stem);
    return a.model != b.model ? a.model < b.model : a.type < b.type;
  });
  return ok;
}

}  // namespace vesk::dataset
