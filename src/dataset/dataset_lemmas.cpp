#include "dataset/dataset_lemmas.h"

#include "dataset/dataset_gram.h"

namespace vesk::dataset {

namespace {

LemmaKind KindOf(const Tag& tag) {
  if (tag.Has("INFN")) return LemmaKind::kInfinitive;
  if (tag.Has("VERB") || tag.Has("PRTF") || tag.Has("PRTS") || tag.Has("GRND")) return LemmaKind::kVerbal;
  if (!tag.Has("ADJF") || !tag.Has("Anum")) return LemmaKind::kOther;
  const bool head = tag.Has("masc") && tag.Has("sing") && tag.Has("nomn");
  return head ? LemmaKind::kOrdinalHead : LemmaKind::kOrdinal;
}

// The forms of one paradigm as the rules walk them.
struct ParadigmForms {
  const std::vector<uint16_t>& paradigm;
  const std::vector<LemmaKind>& kinds;
  int n = static_cast<int>(paradigm.size() / 3);

  LemmaKind Kind(int i) const { return kinds[paradigm[n + i]]; }
  uint16_t Prefix(int i) const { return paradigm[2 * n + i]; }

  // The first form from `from` on (or back from it when step is -1) of
  // kind `kind` and of the prefix of form i; -1 when there is none.
  int Find(int i, int from, int step, LemmaKind kind) const {
    for (int k = from; k >= 0 && k < n; k += step)
      if (Kind(k) == kind && Prefix(k) == Prefix(i)) return k;
    return -1;
  }

  int RuleForm(int i) const {
    switch (Kind(i)) {
      case LemmaKind::kVerbal:
      case LemmaKind::kInfinitive: return Find(i, 0, 1, LemmaKind::kInfinitive);
      case LemmaKind::kOrdinal:
      case LemmaKind::kOrdinalHead: {
        const int before = Find(i, i, -1, LemmaKind::kOrdinalHead);
        return before >= 0 ? before : Find(i, i, 1, LemmaKind::kOrdinalHead);
      }
      case LemmaKind::kOther: break;
    }
    return -1;
  }

  // The first form of the prefix of form i: the lemma when no rule applies.
  int FirstForm(int i) const {
    for (int k = 0; k < n; ++k)
      if (Prefix(k) == Prefix(i)) return k;
    return i;
  }
};

}  // namespace

std::vector<LemmaKind> LemmaKinds(const SourceDictionary& source) {
  std::vector<LemmaKind> kinds;
  kinds.reserve(source.tags.size());
  for (const std::string& text : source.tags) kinds.push_back(KindOf(Tag(text)));
  return kinds;
}

std::vector<int> LemmaForms(const std::vector<uint16_t>& paradigm, const std::vector<LemmaKind>& kinds) {
  const ParadigmForms forms{paradigm, kinds};
  std::vector<int> lemma(forms.n);
  for (int i = 0; i < forms.n; ++i) {
    const int rule = forms.RuleForm(i);
    lemma[i] = rule >= 0 ? rule : forms.FirstForm(i);
  }
  return lemma;
}

}  // namespace vesk::dataset
