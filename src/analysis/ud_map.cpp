/*
 * Translates the numeric codes of a reading into Universal Dependencies names through one constant
 * table. A row may hold several name=value items joined by bars; a reading is built by looking up
 * its positions in rising order and splitting what each yields, with the part of speech kept apart
 * from the features. The features sit in a sorted map, which is then joined back into one text.
 * Nothing is kept between calls.
 */
#include "analysis/ud_map.h"

namespace vesk::ud {

namespace {

struct Mapping {
  int position;
  int code;
  std::string_view ud;
};

// Position, code, and the Universal Dependencies names they stand for.
constexpr Mapping kMappings[] = {
    // часть_речи
    {1, 1, "UPOS=NOUN"},
    {1, 2, "UPOS=ADJ"},
    {1, 3, "UPOS=PRON"},
    {1, 4, "UPOS=NUM"},
    {1, 5, "UPOS=VERB"},
    {1, 6, "UPOS=VERB|VerbForm=Part"},
    {1, 7, "UPOS=VERB|VerbForm=Conv"},
    {1, 8, "UPOS=DET"},
    {1, 9, "UPOS=ADV"},
    {1, 10, "UPOS=ADV"},
    {1, 11, "UPOS=ADJ"},
    {1, 12, "UPOS=ADJ"},
    {1, 13, "UPOS=ADJ"},
    {1, 14, "UPOS=ADV"},
    {1, 15, "UPOS=ADV"},
    {1, 17, "UPOS=PART"},
    {1, 18, "UPOS=INTJ"},
    {1, 19, "UPOS=ADP"},
    {1, 22, "UPOS=CCONJ"},
    // the readings of all words (analysis/all_words.h)
    {1, 25, "UPOS=X"},
    {1, 26, "UPOS=X|Foreign=Yes"},
    {1, 27, "UPOS=NUM|NumForm=Digit"},
    {1, 28, "UPOS=X"},
    // род, число, падеж, одушевленность
    {2, 1, "Gender=Masc"},
    {2, 2, "Gender=Fem"},
    {2, 3, "Gender=Neut"},
    {3, 1, "Number=Sing"},
    {3, 2, "Number=Plur"},
    {4, 1, "Case=Nom"},
    {4, 2, "Case=Gen"},
    {4, 3, "Case=Dat"},
    {4, 4, "Case=Acc"},
    {4, 5, "Case=Ins"},
    {4, 6, "Case=Loc"},
    {4, 7, "Case=Voc"},
    {4, 8, "Case=Par"},
    {4, 9, "Case=Loc"},
    {5, 1, "Animacy=Anim"},
    {5, 2, "Animacy=Inan"},
    // наклонение, залог
    {6, 1, "VerbForm=Inf"},
    {6, 2, "Mood=Ind|VerbForm=Fin"},
    {6, 3, "Mood=Imp|VerbForm=Fin"},
    {7, 1, "Voice=Pass"},
    {7, 2, "Voice=Act"},
    // лицо, время, вид, степень
    {9, 1, "Person=1"},
    {9, 2, "Person=2"},
    {9, 3, "Person=3"},
    {10, 1, "Tense=Past"},
    {10, 2, "Tense=Pres"},
    {10, 3, "Tense=Fut"},
    {11, 1, "Aspect=Perf"},
    {11, 2, "Aspect=Imp"},
    {13, 1, "Degree=Sup"},
    {13, 2, "Degree=Cmp"},
};

}  // namespace

std::string_view MappingOf(int position, int code) {
  // A plain scan suffices, as no pair of position and code is listed twice. The view returned
  // points at a string literal, so it stays valid.
  for (const Mapping& m : kMappings)
    if (m.position == position && m.code == code) return m.ud;
  return {};
}

Reading Of(const CMorfologyWord& reading) {
  Reading ud;
  // Positions count from 1 and m_Gram from 0, so position 4 reads m_Gram[3]. A code without a row
  // gives an empty view and changes nothing.
  for (int p = 1; p <= 14; ++p) {
    std::string_view names = MappingOf(p, reading.m_Gram[p - 1]);
    while (!names.empty()) {
      const size_t bar = names.find('|');
      const std::string_view one = names.substr(0, bar);
      // "UPOS=VERB|VerbForm=Part" yields its first item, then "VerbForm=Part", then nothing. The
      // npos test ends the loop: npos + 1 wraps to 0 and would give the last item again for ever.
      names = bar == std::string_view::npos ? std::string_view() : names.substr(bar + 1);
      const size_t eq = one.find('=');
      const std::string name(one.substr(0, eq));
      const std::string value(one.substr(eq + 1));
      // A feature named at two positions keeps the value of the later one: VerbForm from position
      // 6 replaces the one from position 1.
      if (name == "UPOS") ud.upos = value;
      else ud.feats[name] = value;
    }
  }
  return ud;
}

std::string FeatsText(const std::map<std::string, std::string>& feats) {
  std::string text;
  for (const auto& [name, value] : feats) text += (text.empty() ? "" : "|") + name + "=" + value;
  return text.empty() ? "_" : text;
}

}  // namespace vesk::ud
