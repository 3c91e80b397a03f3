// The word records every stage hands on: tokens and sentences of the text,
// readings of word forms, words of the current sentence, dictionary entries.
// Plain records held by value and copied member-wise.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vesk {

// Base of all records. GetText is the family's one virtual operation.
class CWord {
 public:
  bool m_Active = false;         // an analysis record still admitted
  const char* m_Text = nullptr;  // the record's text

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
  int m_Type = 0;    // graphematic type 0..15
  int m_Length = 0;  // length in bytes
  char m_Saved = 0;  // scratch byte for terminating the token in place

  CGrWord() = default;
};

// One sentence: an inclusive range of tokens.
class CGrSentense : public CGrWord {
 public:
  int m_LastOffset = 0;  // index of the last token minus m_FirstWord
  int m_FirstWord = 0;   // index of the first token

  CGrSentense() = default;
};

// One reading of a word form. Its texts are views into storage that
// outlives the record, so that a reading costs no allocation and copies
// member-wise: the readings a morphology gives point into its dictionary,
// its models and its own store (valid while the morphology lives); texts
// set by hand (SetTexts, the constructor from a form) are kept in the
// process's store of texts (text_store.h). The form is the stem followed
// by the ending; a reading has no text of its own (m_Text stays null).
class CMorfologyWord : public CGrWord {
 public:
  int m_Variant = 0;        // ordinal among the readings of its form
  int m_Index = 0;          // token index (first analysis index in CVeskaxWord)
  int m_DicIndex = 0;       // dictionary entry that produced the reading
  int m_VariantCount = 0;   // number of readings of the form
  int16_t m_Gram[14] = {};  // characteristics 1..14 at indices 0..13

  // The texts of a reading, by the places of the views.
  enum Part { kLemma, kStem, kEnding, kEndType, kDicType, kParts };

  CMorfologyWord() = default;
  // A reading made by hand: the form is its ending (kept in the process's
  // store), every other text empty.
  explicit CMorfologyWord(std::string_view form) { SetText(kEnding, form); }

  std::string_view Lemma() const { return Text(kLemma); }      // normal form
  std::string_view Stem() const { return Text(kStem); }        // stem of the dictionary entry
  std::string_view Ending() const { return Text(kEnding); }    // what follows the stem in the form
  std::string_view EndType() const { return Text(kEndType); }  // type name of the matched ending
  std::string_view DicType() const { return Text(kDicType); }  // type name of the dictionary entry
  // The lower-cased form: the stem and the ending.
  std::string Form() const;

  std::string_view Text(Part part) const { return {m_Data[part], m_Size[part]}; }
  // Points a text at storage the caller keeps alive as long as the record
  // and its copies are used.
  void ViewText(Part part, std::string_view text) {
    m_Data[part] = text.data();
    m_Size[part] = static_cast<uint32_t>(text.size());
  }
  // Copies a text into the process's store of texts (for readings made by
  // hand: tests, tools; each distinct text is kept once, for good).
  void SetText(Part part, std::string_view text);

 private:
  const char* m_Data[kParts] = {"", "", "", "", ""};
  uint32_t m_Size[kParts] = {};
};

// A word of the analysis object's current sentence, with its form as the
// text gives it (lower-cased only where the analysis made it so): m_Text
// points at it, also in copies. m_Index is the index of its first analysis
// in the analysis list, m_VariantCount their number.
class CVeskaxWord : public CMorfologyWord {
 public:
  bool m_Roles[13] = {};  // role flags 1..12 (index 0 unused)

  CVeskaxWord() { m_Text = m_Form.c_str(); }
  explicit CVeskaxWord(std::string form) : m_Form(std::move(form)) { m_Text = m_Form.c_str(); }
  CVeskaxWord(const CVeskaxWord& other) : CMorfologyWord(other), m_Form(other.m_Form) { CopyRoles(other); }
  CVeskaxWord(CVeskaxWord&& other) noexcept : CMorfologyWord(other), m_Form(std::move(other.m_Form)) {
    CopyRoles(other);
    other.m_Text = other.m_Form.c_str();
  }
  CVeskaxWord& operator=(const CVeskaxWord& other) {
    if (this != &other) {
      CMorfologyWord::operator=(other);
      m_Form = other.m_Form;
      CopyRoles(other);
    }
    return *this;
  }
  CVeskaxWord& operator=(CVeskaxWord&& other) noexcept {
    if (this != &other) {
      CMorfologyWord::operator=(other);
      m_Form = std::move(other.m_Form);
      CopyRoles(other);
      other.m_Text = other.m_Form.c_str();
    }
    return *this;
  }
  ~CVeskaxWord() = default;

  const std::string& Form() const { return m_Form; }

 private:
  std::string m_Form;

  void CopyRoles(const CVeskaxWord& o) {
    for (int i = 0; i < 13; ++i) m_Roles[i] = o.m_Roles[i];
    m_Text = m_Form.c_str();
  }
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
