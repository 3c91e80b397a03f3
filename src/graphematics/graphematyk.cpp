// Construction of the graphematic processor: the text in memory or a file
// read whole, kept in one owned buffer followed by a zero byte.
#include "graphematics/graphematyk.h"

#include <sys/stat.h>

#include <climits>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

#include "base/memory_budget.h"
#include "base/read_all.h"
#include "graphematics/memory.h"

namespace vesk {

namespace {

// Texts of 2 GiB or more do not fit the int lengths of the records.
constexpr size_t kMaxTextLength = static_cast<size_t>(INT_MAX);

}  // namespace

CGraphematyk::CGraphematyk() { Adopt("", 0); }

CGraphematyk::CGraphematyk(const char* text, int length) {
  if (text == nullptr || length < 0) length = 0;
  Adopt(length > 0 ? text : "", static_cast<size_t>(length));
}

CGraphematyk::CGraphematyk(std::string_view text) {
  if (text.size() > kMaxTextLength) text = {};
  Adopt(text.data(), text.size());
}

CGraphematyk::CGraphematyk(FromFileTag, const std::string& path) {
  ReadFile(path);
  if (m_Buffer == nullptr) Adopt("", 0);
}

CGraphematyk::~CGraphematyk() { delete[] m_Buffer; }

void CGraphematyk::ReplaceText(std::string_view text) {
  // The arrays are given back whole: the next text reserves its own.
  std::vector<CGrWord>().swap(m_Words);
  std::vector<CGrSentense>().swap(m_Sentences);
  if (text.size() > kMaxTextLength) text = {};
  Adopt(text.data(), text.size());
}

void CGraphematyk::Adopt(const char* text, size_t length) {
  memory_budget::Grow(length);
  delete[] m_Buffer;
  m_Buffer = new (std::nothrow) char[length + 1];
  if (m_Buffer == nullptr) {  // no memory for the text: the empty text
    length = 0;
    m_Buffer = new char[1];
  }
  AdviseHugePages(m_Buffer, length + 1);
  if (length > 0) std::memcpy(m_Buffer, text, length);
  m_Buffer[length] = '\0';
  m_TextLength = static_cast<int>(length);
}

// Leaves m_Buffer null when the file cannot be had.
void CGraphematyk::ReadFile(const std::string& path) {
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
  if (!file) return;
  struct stat st {};
  if (::fstat(fileno(file.get()), &st) != 0 || S_ISDIR(st.st_mode)) return;
  if (!S_ISREG(st.st_mode)) {  // a pipe or a device: size unknown; one byte more tells a text too long
    std::string bytes;
    if (ReadToEnd(fileno(file.get()), bytes, kMaxTextLength + 1) == 0 && bytes.size() <= kMaxTextLength)
      Adopt(bytes.data(), bytes.size());
    return;
  }
  const auto size = static_cast<unsigned long long>(st.st_size);
  if (size > kMaxTextLength) return;
  memory_budget::Grow(size);
  std::unique_ptr<char[]> buffer(new (std::nothrow) char[size + 1]);
  if (!buffer) return;
  AdviseHugePages(buffer.get(), size + 1);
  const size_t got = std::fread(buffer.get(), 1, size, file.get());
  if (std::ferror(file.get()) != 0) return;
  buffer[got] = '\0';  // a file that shrank meanwhile: what was there
  m_Buffer = buffer.release();
  m_TextLength = static_cast<int>(got);
}

}  // namespace vesk
