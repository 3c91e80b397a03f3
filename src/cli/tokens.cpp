// vesk tokens [FILE] [--encoding E]: the graphematic analysis of a text, one
// line per token ("index TAB type TAB text") and then one line per sentence
// ("S TAB index TAB first-token TAB last-token"), in UTF-8.
#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>

#include "cli/args.h"
#include "cli/subcommands.h"
#include "cli/report.h"
#include "cli/standard_output.h"
#include "graphematics/graphematyk.h"
#include "workbench/json_line.h"
#include "workbench/wide_text.h"

namespace vesk::cli {

namespace {

constexpr const char* kHelp =
    "Usage: vesk tokens [FILE] [--encoding auto|utf-8|cp1251] [--format text|json]\n"
    "\n"
    "Cuts the text of FILE (standard input without FILE, or with FILE '-')\n"
    "into tokens and sentences and prints them in UTF-8:\n"
    "  index TAB type TAB text                      (one line per token)\n"
    "  S TAB index TAB first-token TAB last-token   (one line per sentence)\n"
    "The text of a token is as the analysis leaves it (ё reads as е, tabs and\n"
    "line ends as spaces). Sentence ranges are inclusive.\n"
    "\n"
    "Options:\n"
    "  --encoding E  how to read FILE: auto (default), utf-8 or cp1251.\n"
    "                auto reads a file as UTF-8 when it holds a multi-byte\n"
    "                UTF-8 character and at most one byte that is no UTF-8\n"
    "                for every ten of them, else as code page 1251; a file\n"
    "                that begins with a UTF-16 or UTF-32 byte-order mark is\n"
    "                read converted from it\n"
    "  --format F    text (default, the lines above) or json: one object per\n"
    "                sentence on a line, {\"sentence\":S,\"first\":A,\"last\":B,\n"
    "                \"tokens\":[{\"index\":I,\"type\":T,\"text\":X},...]}\n"
    "  --help        show this text\n"
    "\n"
    "Exit status: 0 done, 64 wrong command line, 66 FILE cannot be read,\n"
    "74 standard output cannot be written.\n";

// Collects the output in code page 1251 and writes it out in UTF-8 in large
// blocks (code page 1251 is one byte a character, so no character is split).
class BlockWriter {
 public:
  // The spare 256 bytes give room for short pieces added after the last size check, so the block
  // seldom has to grow.
  explicit BlockWriter(StandardOutput& out) : out_(out) { block_.reserve(kBlock + 256); }

  // The longest value, -9223372036854775808, takes 20 characters, so 24 are enough and the error
  // code needs no check.
  void Number(long long value) {
    char digits[24];
    auto [end, ec] = std::to_chars(digits, digits + sizeof digits, value);
    block_.append(digits, end);
  }
  // Only this method tests the size; numbers and single characters just collect until a later
  // Text, Utf8 or Flush hands them on.
  void Text(std::string_view text) {
    block_.append(text);
    if (block_.size() >= kBlock) Flush();
  }
  void Char(char c) { block_ += c; }
  // Text already in UTF-8.
  void Utf8(std::string_view text) {
    // What is collected has to go out first, or this text would overtake it. The text must not
    // enter block_ either, as Flush converts that from code page 1251 and would garble UTF-8.
    Flush();
    if (ok_) ok_ = out_.Add(text);
  }

  // Hands what is collected on; false once a write has failed.
  bool Flush() {
    // After a failed write the block is still emptied, so the rest of a long output is dropped
    // instead of piling up in memory; ok_ never turns true again.
    if (ok_ && !block_.empty()) ok_ = out_.Add(Cp1251ToUtf8(block_));
    block_.clear();
    return ok_;
  }

 private:
  static constexpr size_t kBlock = 1 << 20;
  StandardOutput& out_;
  std::string block_;
  bool ok_ = true;
};

void WriteTokens(const CGraphematyk& text, BlockWriter& out) {
  const int count = static_cast<int>(text.m_Words.size());
  for (int i = 0; i < count; ++i) {
    const CGrWord& word = text.m_Words[i];
    out.Number(i);
    out.Char('\t');
    out.Number(word.m_Type);
    out.Char('\t');
    out.Text(CGraphematyk::TextOf(word));
    out.Char('\n');
  }
  const int sentences = static_cast<int>(text.m_Sentences.size());
  for (int i = 0; i < sentences; ++i) {
    const CGrSentense& s = text.m_Sentences[i];
    out.Text("S\t");
    out.Number(i);
    out.Char('\t');
    out.Number(s.m_FirstWord);
    out.Char('\t');
    // The last token is stored as a distance from the first: first 5 and offset 2 give 7, an
    // inclusive end. The cast comes before the addition so that the sum cannot overflow an int.
    out.Number(static_cast<long long>(s.m_FirstWord) + s.m_LastOffset);
    out.Char('\n');
  }
}

// --format json: one JSON object per sentence, its tokens inside.
void WriteTokensJson(const CGraphematyk& text, BlockWriter& out) {
  const long long count = static_cast<long long>(text.m_Words.size());
  const int sentences = static_cast<int>(text.m_Sentences.size());
  for (int i = 0; i < sentences; ++i) {
    const CGrSentense& s = text.m_Sentences[i];
    const long long last = static_cast<long long>(s.m_FirstWord) + s.m_LastOffset;
    std::string tokens = "[";
    // The loop is held to tokens that exist, while "first" and "last" are printed as stored. With
    // 10 tokens, first 8 and offset 3, the object says last 11 but lists only tokens 8 and 9.
    for (long long t = std::max(0LL, static_cast<long long>(s.m_FirstWord)); t <= last && t < count; ++t) {
      const CGrWord& word = text.m_Words[static_cast<size_t>(t)];
      // The opening bracket is already there, so a length above 1 means that a token precedes this
      // one.
      if (tokens.size() > 1) tokens += ',';
      tokens += workbench::JsonLine()
                    .Number("index", t)
                    .Number("type", word.m_Type)
                    .Text("text", CGraphematyk::TextOf(word))
                    .Object();
    }
    // JsonLine gives UTF-8 already.
    out.Utf8(workbench::JsonLine()
                 .Number("sentence", i)
                 .Number("first", s.m_FirstWord)
                 .Number("last", last)
                 .Raw("tokens", tokens + "]")
                 .Line());
  }
}

// The input's bytes, or nullopt (after the error line) when FILE cannot be read.
std::optional<std::string> ReadInput(const std::optional<std::string>& path) {
  if (!path || *path == "-") return ReadStdinBytes();
  std::optional<std::string> bytes = ReadFileBytes(*path);
  if (!bytes) std::cerr << "vesk: tokens: cannot read '" << ShownName(*path) << "'\n";
  return bytes;
}

}  // namespace

// The whole command line is checked before any input is read, so a wrong option is told at once
// and not after standard input has ended. Invalid bytes in the text bring a warning, and the
// command goes on.
int CmdTokens(const Words& words) {
  Args args;
  std::string error;
  if (!args.Parse(words, {{"encoding", true}, {"format", true}, {"help", false}}, error))
    return UsageError("tokens", error);
  if (args.Has("help")) {
    std::cout << kHelp << std::flush;
    return kExitOk;
  }
  if (args.positional().size() > 1) return UsageError("tokens", "tokens takes at most one FILE");
  const std::string format = args.Get("format").value_or("text");
  if (format != "text" && format != "json") return UsageError("tokens", "--format is text or json");
  Encoding encoding = Encoding::kAuto;
  if (auto value = args.Get("encoding")) {
    auto parsed = ParseEncoding(*value);
    if (!parsed) return UsageError("tokens", "unknown encoding '" + *value + "'");
    encoding = *parsed;
  }
  std::optional<std::string> path;
  if (!args.positional().empty()) path = args.positional()[0];

  std::optional<std::string> bytes = ReadInput(path);
  if (!bytes) return kExitNoInput;
  DecodedText decoded = DecodeInput(*bytes, encoding);
  *bytes = std::string();
  const std::string what = path ? "'" + *path + "'" : "standard input";
  if (decoded.wide != workbench::WideForm::kNone) Warn(workbench::WideFormNote(what, decoded.wide));
  if (decoded.invalid.count > 0) Warn(workbench::InvalidBytesWarning(what, decoded.invalid));
  // The limit is 2,147,483,647 bytes after decoding, so the code page 1251 length counts and not
  // the file's size. A longer text does not end the command: it goes on with no text and can still
  // exit with 0.
  if (decoded.cp1251.size() > static_cast<size_t>(INT_MAX)) {
    Warn("the text is 2 GiB or longer; it is taken as an empty text");
    decoded.cp1251 = std::string();
  }
  CGraphematyk text(decoded.cp1251);
  decoded.cp1251 = std::string();
  text.Analyse(nullptr);

  // Made before the writer, which keeps a reference to it, and therefore destroyed after it.
  StandardOutput standard_output;
  BlockWriter out(standard_output);
  if (format == "json") WriteTokensJson(text, out);
  else WriteTokens(text, out);
  // The last block has to be handed over before Finish, which can write only what it was given.
  // The result is not looked at here because Finish reports a failed write and decides the exit
  // status.
  out.Flush();
  if (!standard_output.Finish()) return kExitIoError;
  return kExitOk;
}

}  // namespace vesk::cli
