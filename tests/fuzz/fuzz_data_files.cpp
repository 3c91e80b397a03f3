// Fuzz target of the data files: the first byte chooses a file of a small
// data set (types.chn, end.mdl, main.dic, types.par, a word list or the
// data image), the rest of the input replaces it; for the image it
// overwrites the sound image from the place its first two bytes give, and
// the image's checksum is made to fit, so that its arrays are what is
// checked. The morphology and the analysis object are
// built over the data set, and a short text is analysed sentence by
// sentence. Whatever the file holds, loading must end, with its problems
// noted, and the analysis must not leave its arrays.
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "analysis/veskax.h"
#include "base/memory_budget.h"
#include "morphology/data_image.h"
#include "morphology/morfology.h"
#include "morphology/type_table.h"

namespace {

namespace fs = std::filesystem;

void Require(bool condition) {
  if (!condition) __builtin_trap();
}

// A copy of the small data set of the analysis tests with its image, made once.
const std::string& DataDir() {
  static const std::string dir = [] {
    const fs::path path = fs::temp_directory_path() / ("vesk_fuzz_data_" + std::to_string(::getpid()));
    fs::remove_all(path);
    fs::copy(VESK_FUZZ_DATA, path, fs::copy_options::recursive);
    Require(!vesk::DataImage::WriteFor(path.string()));
    return path.string() + "/";
  }();
  return dir;
}

constexpr const char* kFiles[] = {"types.chn", "end.mdl",         "main.dic",
                                  "types.par", "lists/soyuz.ves", vesk::kDataImageName};

// The bytes a file of the data set gets from the input.
std::string NewBytes(const std::string& file, const std::string& saved, const std::uint8_t* data, std::size_t size) {
  std::string bytes(reinterpret_cast<const char*>(data), size);
  if (file.size() < std::strlen(vesk::kDataImageName) ||
      file.compare(file.size() - std::strlen(vesk::kDataImageName), std::string::npos, vesk::kDataImageName) != 0)
    return bytes;
  if (size < 2 || saved.empty()) return saved;
  std::string image = saved;
  const std::size_t at = (data[0] | data[1] << 8) % image.size();
  image.replace(at, std::min(size - 2, image.size() - at), bytes.substr(2, image.size() - at));
  vesk::DataImage::Reseal(image);
  return image;
}

// Мама мыла раму. Кот и пап в доме.
const std::string kText =
    "\xCC\xE0\xEC\xE0 \xEC\xFB\xEB\xE0 \xF0\xE0\xEC\xF3. \xCA\xEE\xF2 \xE8 \xEF\xE0\xEF \xE2 \xE4\xEE\xEC\xE5.";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string& dir = DataDir();
  const std::string file = dir + kFiles[data[0] % std::size(kFiles)];
  const std::string saved = [&file] {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }();
  const std::string bytes = NewBytes(file, saved, data + 1, size - 1);
  std::ofstream(file, std::ios::binary | std::ios::trunc)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  vesk::memory_budget::SetLimit(vesk::memory_budget::InUse() + (uint64_t{256} << 20));
  try {
    vesk::ProcessTypeTable().UnloadTypes();
    vesk::CMorfology morfology(dir);
    vesk::VeskaxSetup setup;
    setup.corpus_text = &kText;
    setup.max_sentence_tokens = 6;
    std::unique_ptr<vesk::CBuiltinHost> host = vesk::MakeVeskaxFactory(setup)("", &morfology, dir);
    auto* veskax = static_cast<vesk::CVeskax*>(host.get());
    while (veskax->Dispatch("loadsent", {}) && veskax->GetResult() == "#2") {
      for (const vesk::CVeskaxWord& word : veskax->m_SentenceWords)
        Require(word.m_Index >= 0 && word.m_Index + word.m_VariantCount <= static_cast<int>(veskax->m_Analyses.size()));
      veskax->Dispatch("check", {"\"\xEC\xEE\xF0\xF4 \xEF\xE0\xE4\xE5\xE6=\xE8\xEC\""});  // морф падеж=им
      veskax->Dispatch("findinlist", {"2"});
    }
  } catch (const vesk::MemoryBudgetExceeded&) {
  }
  std::ofstream(file, std::ios::binary | std::ios::trunc) << saved;
  return 0;
}
