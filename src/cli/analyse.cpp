// vesk analyse [--data DIR] [--encoding E] [WORD ...]: the readings of word
// forms, one line each, from the data directory's dictionary.
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "cli/args.h"
#include "cli/subcommands.h"
#include "cli/report.h"
#include "cli/standard_output.h"
#include "morphology/morfology.h"
#include "workbench/results.h"
#include "workbench/user_words.h"
#include "workbench/wide_text.h"

namespace vesk::cli {

namespace {

// The readings go to standard output in chunks of about this size.
constexpr size_t kOutputChunk = size_t{1} << 20;

void PrintAnalyseHelp() {
  std::cout << "Usage: vesk analyse [--data DIR] [--encoding auto|utf-8|cp1251]\n"
               "                    [--user-dic FILE] [--guess] [--explain]\n"
               "                    [--format text|json|conllu] [WORD ...]\n\n"
               "Prints the readings of each WORD (or of each line of standard input):\n"
               "form, variant, count, lemma, stem, end type, dictionary type and the\n"
               "fourteen characteristic values, separated by tabs; 'form<TAB>-' for a\n"
               "word without readings.\n\n"
               "Options:\n"
               "  --data DIR       the data directory (default $VESK_DATA, else data/\n"
               "                   beside the program, else ../share/vesk/data from it)\n"
               "  --encoding E     how to read the words: auto (default), utf-8, cp1251\n"
               "  --user-dic FILE  the user dictionary (default DATA/user.dic)\n"
               "  --guess          give a word the dictionary lacks the readings guessed\n"
               "                   from its final letters (dictionary type ДГ)\n"
               "  --explain        for each reading: lemma, stem, model, ending, end\n"
               "                   type, dictionary type and where it came from (main,\n"
               "                   user FILE:LINE, or guess like WORD (its type))\n"
               "  --format F       text (default, the lines above); json: one object per\n"
               "                   word on a line, every reading with its lemma, part of\n"
               "                   speech and features in Universal Dependencies names\n"
               "                   and its characteristics by the names and values of\n"
               "                   types.par; conllu: each word a sentence of one token\n"
               "                   (see docs/guide.md)\n"
               "  --help           show this text\n\n"
               "Exit status: 0 done, 64 wrong command line, 66 DIR or a data file\n"
               "cannot be used, 74 standard output cannot be written.\n";
}

// ё and Ё become е and Е, as the graphematic analysis makes them in a text.
std::string ReplaceYo(std::string word) {
  for (char& c : word) {
    if (c == '\xB8') c = '\xE5';
    else if (c == '\xA8') c = '\xC5';
  }
  return word;
}

// The lines of standard input (decoded to code page 1251 as a whole), line
// ends (LF or CR LF) removed; no empty word after a final line end.
std::string StdinText(Encoding encoding) {
  DecodedText decoded = DecodeInput(ReadStdinBytes(), encoding);
  if (decoded.wide != workbench::WideForm::kNone) Warn(workbench::WideFormNote("standard input", decoded.wide));
  if (decoded.invalid.count > 0) Warn(workbench::InvalidBytesWarning("standard input", decoded.invalid));
  return std::move(decoded.cp1251);
}

// Calls word(line) for each line of text, as StdinText describes them.
template <typename Word>
bool ForEachLine(std::string_view text, Word&& word) {
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (!word(line)) return false;
    pos = end + 1;
  }
  return true;
}

// The formatted readings of each distinct form met, so that a form met
// again (most words of a text are) costs one look-up: what a form prints
// depends on the form alone. Forms stop being added once the texts held
// reach the limit, so that memory stays bounded whatever the input.
class FormCache {
 public:
  static constexpr size_t kLimit = size_t{16} << 20;
  const std::string* Find(std::string_view form) const {
    const auto it = map_.find(form);
    return it == map_.end() ? nullptr : &it->second;
  }
  void Add(std::string_view form, std::string_view text) {
    if (held_ + form.size() + text.size() > kLimit) return;
    held_ += form.size() + text.size() + 64;
    map_.emplace(std::string(form), std::string(text));
  }

 private:
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
  };
  std::unordered_map<std::string, std::string, Hash, std::equal_to<>> map_;
  size_t held_ = 0;
};

// The readings of the words in JSON Lines or CoNLL-U (UTF-8), their
// characteristics named by the data directory's types.par.
class FormattedReadings {
 public:
  // `names`: the analysis tables of the data directory (borrowed).
  FormattedReadings(const std::string& format, const CVeskax& names) : conllu_(format == "conllu"), names_(names) {}
  // The text of a word; in CoNLL-U without its first line, which numbers
  // the sentence (Number).
  std::string Format(const std::string& form, const std::vector<CMorfologyWord>& readings) const {
    const WordView word = workbench::ViewWord(names_, form, readings);
    if (!conllu_) return workbench::JsonWord(word) + '\n';
    SentenceView sentence;
    sentence.text = form;
    sentence.words.push_back(word);
    std::string text = workbench::ConlluSentence(sentence, 1);
    return text.substr(text.find('\n') + 1);
  }
  // What goes before the text of the next word.
  std::string_view Number() {
    if (!conllu_) return {};
    number_ = "# sent_id = " + std::to_string(++count_) + '\n';
    return number_;
  }

 private:
  bool conllu_;
  const CVeskax& names_;
  int count_ = 0;
  std::string number_;
};

}  // namespace

// Lines of UTF-8 written in place: room is made for the longest a line can
// be, the line written through a pointer, and the size set to what it took.
class LineBuffer {
 public:
  char* Room(size_t bytes) {
    if (used_ + bytes > data_.size()) data_.resize(std::max(data_.size() * 2, used_ + bytes));
    return data_.data() + used_;
  }
  void Took(const char* end) { used_ = static_cast<size_t>(end - data_.data()); }
  void Append(std::string_view text) { Took(std::copy(text.begin(), text.end(), Room(text.size()))); }
  std::string_view Text() const { return {data_.data(), used_}; }
  size_t Size() const { return used_; }
  void Clear() { used_ = 0; }

 private:
  std::string data_;
  size_t used_ = 0;
};

char* PutNumber(char* p, int n) { return std::to_chars(p, p + 12, n).ptr; }

// The lines of the readings in UTF-8 (the form as given and the texts of
// the readings are code page 1251). Formatting must not cost more than the
// analysis: no line is built of temporary strings, the form is converted
// once per word, and the end of a line (type names and characteristics) once
// per pair of type names and values: a reading's type names are views of
// the morphology's storage, so equal views hold equal texts.
class TextReadings {
 public:
  void Append(LineBuffer& out, std::string_view form, const std::vector<CMorfologyWord>& readings);

 private:
  // "\tEND\tDIC\tG1 ... G14\n" of one pair of type names with values.
  struct Tail {
    std::string_view end_type, dic_type;
    int16_t gram[14] = {};
    std::string text;
  };
  static constexpr size_t kTails = 1024;  // slots, looked up by the type names' places
  std::vector<Tail> tails_ = std::vector<Tail>(kTails);
  std::string form_;  // the word's form in UTF-8

  const std::string& TailOf(const CMorfologyWord& r);
};

const std::string& TextReadings::TailOf(const CMorfologyWord& r) {
  const std::string_view end_type = r.EndType(), dic_type = r.DicType();
  const auto place = reinterpret_cast<uintptr_t>(end_type.data()) * 31 + reinterpret_cast<uintptr_t>(dic_type.data());
  Tail& tail = tails_[(place ^ place >> 11) % kTails];
  const bool same = !tail.text.empty() && tail.end_type.data() == end_type.data() &&
                    tail.end_type.size() == end_type.size() && tail.dic_type.data() == dic_type.data() &&
                    tail.dic_type.size() == dic_type.size() && std::equal(r.m_Gram, r.m_Gram + 14, tail.gram);
  if (same) return tail.text;
  tail.end_type = end_type;
  tail.dic_type = dic_type;
  std::copy(r.m_Gram, r.m_Gram + 14, tail.gram);
  tail.text.resize((end_type.size() + dic_type.size()) * 3 + 14 * 7 + 8);
  char* p = tail.text.data();
  *p++ = '\t';
  p = workbench::PutCp1251AsUtf8(p, end_type);
  *p++ = '\t';
  p = workbench::PutCp1251AsUtf8(p, dic_type);
  *p++ = '\t';
  for (int g = 0; g < 14; ++g) {
    if (g > 0) *p++ = ' ';
    p = PutNumber(p, r.m_Gram[g]);
  }
  *p++ = '\n';
  tail.text.resize(static_cast<size_t>(p - tail.text.data()));
  return tail.text;
}

void TextReadings::Append(LineBuffer& out, std::string_view form, const std::vector<CMorfologyWord>& readings) {
  if (readings.empty()) {
    out.Took(workbench::PutCp1251AsUtf8(out.Room(form.size() * 3 + 4), form));
    out.Append("\t-\n");
    return;
  }
  form_.resize(form.size() * 3 + 4);
  form_.resize(static_cast<size_t>(workbench::PutCp1251AsUtf8(form_.data(), form) - form_.data()));
  for (const CMorfologyWord& r : readings) {
    const std::string& tail = TailOf(r);
    char* p = out.Room(form_.size() + (r.Lemma().size() + r.Stem().size()) * 3 + 2 * 12 + tail.size() + 8);
    p = std::copy(form_.begin(), form_.end(), p);
    *p++ = '\t';
    p = PutNumber(p, r.m_Variant);
    *p++ = '\t';
    p = PutNumber(p, r.m_VariantCount);
    *p++ = '\t';
    p = workbench::PutCp1251AsUtf8(p, r.Lemma());
    *p++ = '\t';
    p = workbench::PutCp1251AsUtf8(p, r.Stem());
    out.Took(std::copy(tail.begin(), tail.end(), p));
  }
}

// --explain: one line per reading, where it came from (code page 1251).
std::string FormatOrigins(const std::string& form, const CMorfology& morfology) {
  if (morfology.m_Results.empty()) return form + "\t-\n";
  std::string out;
  for (const CMorfologyWord& r : morfology.m_Results) {
    const CMorfology::Origin origin = morfology.OriginOf(r);
    out.append(form).append("\t").append(std::to_string(r.m_Variant)).append("\t").append(r.Lemma());
    out.append("\tstem=").append(r.Stem()).append("\tmodel=").append(std::to_string(origin.model));
    out.append("\tending=").append(origin.ending).append("\tend-type=").append(r.EndType());
    out.append("\tdic-type=").append(r.DicType()).append("\t");
    switch (origin.source) {
      case CMorfology::Origin::Source::kMain: out += "main"; break;
      case CMorfology::Origin::Source::kUser:
        out += "user " + morfology.UserDicPath() + ':' + std::to_string(origin.user_line);
        break;
      case CMorfology::Origin::Source::kGuess:
        out += "guess like " + origin.like + " (" + origin.like_type + ')';
        break;
    }
    out += '\n';
  }
  return out;
}

// The readings of the forms, one after another, to standard output through
// one buffer; each distinct form analysed and formatted once.
class AnalyseOutput {
 public:
  AnalyseOutput(CMorfology& morfology, FormattedReadings* formatted, bool explain)
      : morfology_(morfology), formatted_(formatted), explain_(explain) {}
  // False once standard output cannot be written.
  bool Put(std::string_view given) {
    if (formatted_) lines_.Append(formatted_->Number());
    lines_.Append(Format(given));
    if (lines_.Size() >= kOutputChunk) {
      written_ = out_.Add(lines_.Text());
      lines_.Clear();
    }
    return written_;
  }
  bool Finish() {
    if (written_ && lines_.Size() > 0) out_.Add(lines_.Text());
    return out_.Finish();
  }

 private:
  CMorfology& morfology_;
  FormattedReadings* formatted_;  // null for text
  bool explain_;
  StandardOutput out_;
  LineBuffer lines_, one_;
  TextReadings text_;
  FormCache cache_;
  std::string form_;
  bool written_ = true;

  // The lines of one form.
  std::string_view Format(std::string_view given) {
    if (const std::string* known = cache_.Find(given)) return *known;
    form_.assign(given);
    morfology_.m_Results.clear();
    morfology_.AnalyseWord(ReplaceYo(form_), 0, 2);
    one_.Clear();
    if (formatted_) one_.Append(formatted_->Format(form_, morfology_.m_Results));
    else if (explain_) one_.Append(Cp1251ToUtf8(FormatOrigins(form_, morfology_)));
    else text_.Append(one_, form_, morfology_.m_Results);
    cache_.Add(given, one_.Text());
    return one_.Text();
  }
};

int CmdAnalyse(const Words& words) {
  Args args;
  std::string error;
  if (!args.Parse(words,
                  {{"data", true},
                   {"encoding", true},
                   {"user-dic", true},
                   {"guess", false},
                   {"explain", false},
                   {"format", true},
                   {"help", false}},
                  error))
    return UsageError("analyse", error);
  if (args.Has("help")) {
    PrintAnalyseHelp();
    return kExitOk;
  }
  Encoding encoding = Encoding::kAuto;
  if (auto text = args.Get("encoding")) {
    auto parsed = ParseEncoding(*text);
    if (!parsed) return UsageError("analyse", "unknown encoding '" + *text + "'");
    encoding = *parsed;
  }
  const std::string format = args.Get("format").value_or("text");
  if (format != "text" && format != "json" && format != "conllu")
    return UsageError("analyse", "--format is text, json or conllu");
  if (format != "text" && args.Has("explain")) return UsageError("analyse", "--explain prints text only");
  const std::optional<std::string> data_dir = DataDirOf(args.Get("data"));
  if (!data_dir) return kExitNoInput;
  // The readings in JSON and CoNLL-U name their characteristics by types.par.
  workbench::DataLoad data =
      workbench::LoadData(*data_dir, format == "text" ? workbench::DataPart::kMorphology : workbench::DataPart::kBoth,
                          workbench::UserDicPath(args.Get("user-dic"), *data_dir), args.Has("user-dic"));
  if (!ReportData(data)) return kExitNoInput;
  CMorfology& morfology = KeepToExit(std::move(data.morfology));
  morfology.SetGuessing(args.Has("guess"));
  std::optional<FormattedReadings> formatted;
  if (format != "text") formatted.emplace(format, *data.tables);
  AnalyseOutput output(morfology, formatted ? &*formatted : nullptr, args.Has("explain"));
  auto put = [&output](std::string_view given) { return output.Put(given); };
  if (args.positional().empty()) {
    ForEachLine(StdinText(encoding), put);
  } else {
    for (const std::string& word : args.positional())
      if (!put(DecodeInput(word, encoding).cp1251)) break;
  }
  return output.Finish() ? kExitOk : kExitIoError;
}

}  // namespace vesk::cli
