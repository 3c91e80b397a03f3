// The word records every stage hands on: tokens and sentences of the text,
// readings of word forms, words of the current sentence, dictionary entries.
// Plain records held by value and copied member-wise.
#pragma once

#include <cstdint>
#include <string>

namespace vesk {

// Base of all records. GetText is the family's one virtual operation.
class CWord {
 public:
  bool m_Active = false;          // an analysis record still admitted
  const char* m_Text = nullptr;   // the record's text

  virtual const char* GetText() const { return m_Text; }

 protected:
  CWord() = default;
  CWord(const CWord&) = default;
  CWord& operator=(const CWord&) = default;
  ~CWord() = default;  // never deleted through a base pointer
};

// One token: m_Text points into the graphematic processor's buffer and is
// not terminated there (the byte after it is at m_Text + m_Length).
class CGrWord : public CWord {
 public:
  int m_Type = 0;     // graphematic type 0..15
  int m_Length = 0;   // length in bytes
  char m_Saved = 0;   // scratch byte for terminating the token in place

  CGrWord() = default;
};

// One sentence: an inclusive range of tokens.
class CGrSentense : public CGrWord {
 public:
  int m_LastOffset = 0;  // index of the last token minus m_FirstWord
  int m_FirstWord = 0;   // index of the first token

  CGrSentense() = default;
};

// One reading of a word form. The record owns its text (the lower-cased
// form): m_Text always points at m_Form of the same record, also in copies.
class CMorfologyWord : public CGrWord {
 public:
  int m_Variant = 0;       // ordinal among the readings of its form
  int m_Index = 0;         // token index (first analysis index in CVeskaxWord)
  int m_DicIndex = 0;      // dictionary entry that produced the reading
  std::string m_EndType;   // type name of the matched ending
  std::string m_DicType;   // type name of the dictionary entry
  std::string m_Lemma;     // normal form
  int m_VariantCount = 0;  // number of readings of the form
  std::string m_Stem;      // stem of the dictionary entry
  int16_t m_Gram[14] = {}; // characteristics 1..14 at indices 0..13

  CMorfologyWord() { m_Text = m_Form.c_str(); }
  explicit CMorfologyWord(std::string form) : m_Form(std::move(form)) { m_Text = m_Form.c_str(); }
  CMorfologyWord(const CMorfologyWord& other) : CGrWord(other) { CopyFrom(other); }
  CMorfologyWord(CMorfologyWord&& other) noexcept : CGrWord(other) { MoveFrom(other); }
  CMorfologyWord& operator=(const CMorfologyWord& other) {
    if (this != &other) { CGrWord::operator=(other); CopyFrom(other); }
    return *this;
  }
  CMorfologyWord& operator=(CMorfologyWord&& other) noexcept {
    if (this != &other) { CGrWord::operator=(other); MoveFrom(other); }
    return *this;
  }
  ~CMorfologyWord() = default;

  const std::string& Form() const { return m_Form; }
  void SetForm(std::string form) { m_Form = std::move(form); m_Text = m_Form.c_str(); }

 private:
  std::string m_Form;

  void CopyFrom(const CMorfologyWord& o) {
    CopyFields(o);
    m_Form = o.m_Form;
    m_Text = m_Form.c_str();
  }
  void MoveFrom(CMorfologyWord& o) {
    CopyFields(o);
    m_Form = std::move(o.m_Form);
    m_Text = m_Form.c_str();
    o.m_Text = o.m_Form.c_str();
  }
  void CopyFields(const CMorfologyWord& o) {
    m_Variant = o.m_Variant;
    m_Index = o.m_Index;
    m_DicIndex = o.m_DicIndex;
    m_EndType = o.m_EndType;
    m_DicType = o.m_DicType;
    m_Lemma = o.m_Lemma;
    m_VariantCount = o.m_VariantCount;
    m_Stem = o.m_Stem;
    for (int i = 0; i < 14; ++i) m_Gram[i] = o.m_Gram[i];
  }
};

// A word of the analysis object's current sentence. m_Index is the index of
// its first analysis in the analysis list, m_VariantCount their number.
class CVeskaxWord : public CMorfologyWord {
 public:
  bool m_Roles[13] = {};  // role flags 1..12 (index 0 unused)

  CVeskaxWord() = default;
  explicit CVeskaxWord(std::string form) : CMorfologyWord(std::move(form)) {}
};

// One dictionary entry: stem, endings model number, type name.
class CDicWord : public CWord {
 public:
  std::string m_Stem;
  int m_Model = 0;
  std::string m_TypeName;

  CDicWord() = default;
  CDicWord(std::string stem, int model, std::string type_name)
      : m_Stem(std::move(stem)), m_Model(model), m_TypeName(std::move(type_name)) {}

  const char* GetText() const override { return m_Stem.c_str(); }
};

}  // namespace vesk
