// What the readings of a morphology take from its dictionary and models,
// worked out once: per entry its model, its type number and its normal
// form; per model entry the type number of its ending; per pair of an
// ending's and an entry's type the fourteen characteristics. Built from the
// dictionary and the models, or read where a data image holds them.
// Internal to the morphology.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "graphematics/word.h"
#include "morphology/endings_model.h"
#include "morphology/type_table.h"

namespace vesk {

class ReadingTables {
 public:
  struct Piece {
    uint32_t begin = 0, size = 0;
  };
  struct Arrays {
    std::span<const int32_t> entry_models;   // per entry, its model number
    std::span<const int32_t> dic_types;      // per entry, the number of its type name
    std::span<const uint32_t> model_starts;  // per model, its first place in end_types; then the end
    std::span<const int32_t> end_types;      // per model entry, the number of its type name
    std::span<const Piece> endings;          // per model entry, its ending in ending_bytes
    std::string_view ending_bytes;
    std::string_view lemmas;                 // the normal forms of the entries, one after another
    std::span<const uint32_t> lemma_starts;  // per entry, where its normal form starts; then the end
    // pair_grams[end type * dic type count + dic type]: the pair's place in
    // grams, -1 for a pair no entry gives.
    std::span<const int32_t> pair_grams;
    std::span<const GramValues> grams;
  };

  ReadingTables() = default;
  ReadingTables(const ReadingTables&) = delete;
  ReadingTables& operator=(const ReadingTables&) = delete;

  void Build(const std::vector<CDicWord>& dic, const std::vector<EndingsModel>& models, const CTypeTable& types);
  // Reads arrays that Build made where they lie (a mapped image, which must
  // outlive the tables), with the dictionary type names by number. False,
  // and the tables left empty, when they do not hold together with the
  // models and the `entries` entries of the dictionary.
  // models: the number of endings models.
  bool Use(const Arrays& arrays, std::vector<std::string_view> dic_type_names,
           std::vector<std::string_view> end_type_names, size_t entries, size_t models);
  const Arrays& GetArrays() const { return m_View; }
  const std::vector<std::string_view>& DicTypeNames() const { return m_DicTypeNames; }
  const std::vector<std::string_view>& EndTypeNames() const { return m_EndTypeNames; }

  // The number of entries of a model (0 for a number that is no model).
  int EntryCount(int model) const {
    if (model < 0 || static_cast<size_t>(model) + 1 >= m_View.model_starts.size()) return 0;
    return static_cast<int>(m_View.model_starts[model + 1] - m_View.model_starts[model]);
  }
  // The ending of entry e of a model (e < EntryCount(model)).
  std::string_view Ending(int model, int e) const {
    const Piece piece = m_View.endings[m_View.model_starts[model] + e];
    return m_View.ending_bytes.substr(piece.begin, piece.size);
  }
  std::string_view EndTypeName(int type) const { return m_EndTypeNames[type]; }

  int EntryModel(int x) const { return m_View.entry_models[x]; }
  int DicType(int x) const { return m_View.dic_types[x]; }
  std::string_view DicTypeName(int type) const { return m_DicTypeNames[type]; }
  // The type number of entry e of a model that the dictionary uses.
  int EndType(int model, int e) const { return m_View.end_types[m_View.model_starts[model] + e]; }
  std::string_view LemmaOf(int x) const {
    return m_View.lemmas.substr(m_View.lemma_starts[x], m_View.lemma_starts[x + 1] - m_View.lemma_starts[x]);
  }
  // The characteristics of a pair of types; null for a pair no entry gives.
  const GramValues* Pair(int end_type, int dic_type) const {
    const int32_t pair = m_View.pair_grams[static_cast<size_t>(end_type) * m_DicTypeNames.size() + dic_type];
    return pair >= 0 ? &m_View.grams[pair] : nullptr;
  }

 private:
  using TypeNumbers = std::unordered_map<std::string_view, int>;
  std::vector<int32_t> m_EntryModels, m_DicTypes, m_EndTypes, m_PairGrams;
  std::vector<uint32_t> m_ModelStarts, m_LemmaStarts;
  std::string m_Lemmas;
  std::vector<GramValues> m_Grams;
  std::vector<Piece> m_Endings;
  std::string m_EndingBytes;
  std::vector<std::string> m_OwnedNames;         // the type names Build numbered, the entries' then the endings'
  std::vector<std::string_view> m_DicTypeNames;  // by number: m_OwnedNames or the image's
  std::vector<std::string_view> m_EndTypeNames;
  Arrays m_View;  // what the analysis reads: the arrays above or those of an image

  void MakeLemmas(const std::vector<CDicWord>& dic, const std::vector<EndingsModel>& models);
  void MakePairGrams(const std::vector<CDicWord>& dic, const std::vector<EndingsModel>& models,
                     const std::vector<std::string_view>& end_names, const CTypeTable& types);
};

}  // namespace vesk
