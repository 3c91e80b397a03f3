#include "workbench/wide_text.h"

#include "base/utf8.h"

namespace vesk::workbench {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool Is32(WideForm form) { return form == WideForm::kUtf32Le || form == WideForm::kUtf32Be; }
bool IsLittle(WideForm form) { return form == WideForm::kUtf16Le || form == WideForm::kUtf32Le; }
size_t UnitSize(WideForm form) { return Is32(form) ? 4 : 2; }

// The form the byte-order mark at the start names (UTF-32 LE before UTF-16
// LE: its mark begins with that of UTF-16 LE).
WideForm MarkOf(std::string_view start) {
  if (start.substr(0, 4) == std::string_view("\xFF\xFE\0\0", 4)) return WideForm::kUtf32Le;
  if (start.substr(0, 4) == std::string_view("\0\0\xFE\xFF", 4)) return WideForm::kUtf32Be;
  if (start.substr(0, 2) == "\xFF\xFE") return WideForm::kUtf16Le;
  if (start.substr(0, 2) == "\xFE\xFF") return WideForm::kUtf16Be;
  return WideForm::kNone;
}

// Characters that make a text of the kind vesk reads.
bool Plausible(char32_t cp) { return cp < 0x100 || (cp >= 0x400 && cp <= 0x4FF) || (cp >= 0x2000 && cp <= 0x206F); }

char32_t ReadUnit(WideForm form, std::string_view text, size_t at) {
  char32_t value = 0;
  const size_t size = UnitSize(form);
  for (size_t k = 0; k < size; ++k) {
    const auto b = static_cast<unsigned char>(text[at + (IsLittle(form) ? size - 1 - k : k)]);
    value = (value << 8) | b;
  }
  return value;
}

// Decodes the characters of text[0, end) to fn(cp, broken); stops before a
// unit or a surrogate pair that the end cuts unless `last`. Returns where
// it stopped.
template <typename Fn>
size_t DecodeUnits(WideForm form, std::string_view text, bool last, const Fn& fn) {
  const size_t size = UnitSize(form);
  size_t i = 0;
  while (i + size <= text.size()) {
    char32_t cp = ReadUnit(form, text, i);
    size_t used = size;
    bool broken = Is32(form) ? cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF) : cp >= 0xDC00 && cp <= 0xDFFF;
    if (!Is32(form) && cp >= 0xD800 && cp <= 0xDBFF) {  // a high surrogate: its low one follows
      if (i + 2 * size > text.size() && !last) break;
      const char32_t low = i + 2 * size <= text.size() ? ReadUnit(form, text, i + size) : 0;
      broken = low < 0xDC00 || low > 0xDFFF;
      if (!broken) {
        cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
        used = 2 * size;
      }
    }
    fn(broken ? kReplacement : cp, broken);
    i += used;
  }
  if (last && i < text.size()) {  // the end cuts a unit
    fn(kReplacement, true);
    i = text.size();
  }
  return i;
}

}  // namespace

WideForm WideFormOf(std::string_view start, Encoding encoding) {
  const WideForm form = encoding == Encoding::kCp1251 ? WideForm::kNone : MarkOf(start);
  if (form == WideForm::kNone || encoding == Encoding::kUtf8) return form;
  const std::string_view sample = start.substr(WideMarkSize(form), kWideSample);
  size_t characters = 0, plausible = 0;
  bool broken = false;
  DecodeUnits(form, sample, false, [&](char32_t cp, bool bad) {
    ++characters;
    plausible += Plausible(cp);
    broken = broken || bad;
  });
  if (characters == 0) return form;  // the mark alone
  return !broken && plausible * 2 > characters ? form : WideForm::kNone;
}

size_t WideMarkSize(WideForm form) { return form == WideForm::kNone ? 0 : UnitSize(form); }

const char* WideFormName(WideForm form) {
  switch (form) {
    case WideForm::kUtf16Le: return "UTF-16 LE";
    case WideForm::kUtf16Be: return "UTF-16 BE";
    case WideForm::kUtf32Le: return "UTF-32 LE";
    case WideForm::kUtf32Be: return "UTF-32 BE";
    case WideForm::kNone: break;
  }
  return "";
}

void WideDecoder::Feed(std::string_view bytes, bool last, std::string& out) {
  std::string joined;  // the cut unit of the piece before, then this piece
  if (!carry_.empty()) {
    joined = std::move(carry_);
    joined.append(bytes);
    bytes = joined;
  }
  out.reserve(out.size() + bytes.size());
  const size_t used = DecodeUnits(form_, bytes, last, [&out](char32_t cp, bool) { AppendUtf8(out, cp); });
  carry_.assign(bytes.substr(used));
}

std::string WideToUtf8(std::string_view bytes, WideForm form) {
  std::string out;
  if (form == WideForm::kNone) return std::string(bytes);
  WideDecoder decoder(form);
  decoder.Feed(bytes.substr(std::min(bytes.size(), WideMarkSize(form))), true, out);
  return out;
}

std::string WideFormNote(const std::string& what, WideForm form) {
  if (form == WideForm::kNone) return {};
  return what + " is " + WideFormName(form) + " (it begins with that byte-order mark); it is read converted to UTF-8";
}

}  // namespace vesk::workbench
