// The morphology on the real data directory (VESK_REAL_DATA): loading the
// whole directory (from its text files, and from its data image),
// AnalyseWord over the words of a large Russian text (each
// without and with a user dictionary of 10,000 lines, side by side), and
// build-data on the full source dictionary (when build/npm holds it); the
// table of the guesser and guessing unknown forms.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <cctype>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "dataset/dataset_build.h"
#include "workbench/encoding.h"
#include "morphology/data_image.h"
#include "morphology/morfology.h"
#include "morphology/type_table.h"

namespace {

const char* const kProse =
    "В Лондоне показывали диких зверей и за смотренье брали деньгами или собаками и кошками "
    "на корм диким зверям. Одному человеку захотелось поглядеть зверей: он ухватил на улице "
    "собачонку и принёс её в зверинец. Его пустили смотреть, а собачонку взяли и бросили в "
    "клетку ко льву на съедение. Вечером мы долго сидели у окна и разговаривали о том, что "
    "случилось за последние годы в нашем городе. Старые дома снесли, на их месте построили "
    "высокие здания, а широкие улицы заполнились машинами. Учёные утверждают, что климат "
    "планеты меняется быстрее, чем предполагалось раньше. Правительство объявило о новых "
    "мерах поддержки небольших предприятий и сельского хозяйства. Она открыла письмо, "
    "прочитала первые строки и вдруг заплакала от радости. Никто из нас не знал, когда "
    "вернётся отец и привезёт ли он обещанные подарки. Профессор рассказывал студентам о "
    "значении исторических источников для понимания прошлого. Летом дети уезжали в деревню "
    "к бабушке, купались в реке, собирали грибы и ягоды в лесу. Несмотря на трудности, "
    "строители закончили мост вовремя, и движение открылось в назначенный день.";

const std::string kData = VESK_REAL_DATA;

bool HaveData() { return std::filesystem::exists(kData + "/main.dic"); }

double ResidentMegabytes() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  return 0;
}

// The words of the prose (code page 1251, ё made е) in a long sequence, with
// word forms made from the dictionary itself (stem + an ending of its model)
// mixed in, so that every length and many paradigms occur.
std::vector<std::string> MakeWords(const vesk::CMorfology& m, size_t count) {
  std::vector<std::string> prose;
  std::string text = vesk::workbench::Utf8ToCp1251(kProse), word;
  for (char c : text) {
    unsigned char b = static_cast<unsigned char>(c);
    if (b >= 0xC0 || b == 0xB8 || b == 0xA8) word += static_cast<char>(b == 0xB8 ? 0xE5 : b == 0xA8 ? 0xC5 : b);
    else if (!word.empty()) prose.push_back(std::move(word)), word.clear();
  }
  std::vector<std::string> words;
  uint32_t state = 2024;
  auto next = [&state] { return state = state * 1664525u + 1013904223u; };
  while (words.size() < count) {
    if (next() % 2 == 0 || m.m_DicCount == 0) {
      words.push_back(prose[next() % prose.size()]);
      continue;
    }
    const vesk::CDicWord& entry = m.Dic()[next() % m.m_DicCount];
    const vesk::EndingsModel& model = m.ModelOf(entry.m_Model);
    std::string form = entry.m_Stem;
    if (model.m_Count > 0) form += model.m_Entries[next() % model.m_Count].m_Ending;
    words.push_back(form);
  }
  return words;
}

// A user dictionary of `count` lines "NEW like KNOWN" (UTF-8) in a temporary
// file: KNOWN the normal forms of entries of the dictionary, NEW the same
// with three letters before it, different on every line. "" for none.
std::string UserDictionaryFile(int count) {
  if (count == 0) return {};
  const std::string path =
      (std::filesystem::temp_directory_path() / ("vesk_bench_user_" + std::to_string(count) + ".dic")).string();
  if (std::filesystem::exists(path)) return path;
  vesk::ProcessTypeTable().UnloadTypes();
  vesk::CMorfology m(kData);
  std::string text;
  uint32_t state = 7;
  for (int i = 0; i < count; ++i) {
    state = state * 1664525u + 1013904223u;
    const vesk::CDicWord& entry = m.Dic()[state % m.m_DicCount];
    const std::string lemma = entry.m_Stem + m.ModelOf(entry.m_Model).NormalEnding();
    std::string word;
    for (int k = i, n = 0; n < 3; ++n, k /= 32) word += static_cast<char>(0xE0 + k % 32);
    text += vesk::workbench::Cp1251ToUtf8(word + lemma + " like " + lemma) + '\n';
  }
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

// Loading with no user dictionary (0) and with one of 10,000 lines.
void BM_LoadDataDirectory(benchmark::State& state) {
  if (!HaveData()) return state.SkipWithError("no data directory; run ./run.sh first");
  const std::string user = UserDictionaryFile(static_cast<int>(state.range(0)));
  double rss = 0;
  int user_entries = 0;
  for (auto _ : state) {
    vesk::ProcessTypeTable().UnloadTypes();
    vesk::CMorfology m(kData, user);
    benchmark::DoNotOptimize(m.m_DicCount);
    rss = ResidentMegabytes();
    user_entries = m.UserEntryCount();
  }
  state.counters["rss_MB"] = rss;
  state.counters["user_entries"] = user_entries;
}
BENCHMARK(BM_LoadDataDirectory)->Arg(0)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(5);

// The text files of the data directory in a folder of their own, with
// (1) or without (0) their data image.
std::string DataCopy(bool image) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                    ("vesk_bench_data_" + std::to_string(image));
  std::filesystem::create_directories(dir);
  for (const char* name : {"main.dic", "end.mdl", "types.chn"})
    std::filesystem::copy_file(std::filesystem::path(kData) / name, dir / name,
                               std::filesystem::copy_options::overwrite_existing);
  std::filesystem::remove(dir / vesk::kDataImageName);
  if (image && vesk::DataImage::WriteFor(dir.string())) return {};
  return dir.string();
}

// Loading the morphology (main.dic, end.mdl, types.chn) from the text files
// (0) and from the data image (1); the morphology goes outside the timing,
// as the command line leaves it to the end of the process.
void BM_LoadMorphology(benchmark::State& state) {
  if (!HaveData()) return state.SkipWithError("no data directory; run ./run.sh first");
  const std::string dir = DataCopy(state.range(0) == 1);
  if (dir.empty()) return state.SkipWithError("the data image cannot be written");
  bool from_image = false;
  for (auto _ : state) {
    vesk::ProcessTypeTable().UnloadTypes();
    auto m = std::make_unique<vesk::CMorfology>(dir);
    from_image = m->FromImage();
    state.PauseTiming();
    m.reset();
    state.ResumeTiming();
  }
  state.counters["from_image"] = from_image;
}
BENCHMARK(BM_LoadMorphology)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(10);

// Known words (made from the main dictionary alone) with no user dictionary
// and without guessing (0, 0), with a user dictionary of 10,000 lines
// (10000, 0), and with guessing on (0, 1), side by side.
void BM_AnalyseWord(benchmark::State& state) {
  if (!HaveData()) return state.SkipWithError("no data directory; run ./run.sh first");
  static const std::vector<std::string> words = [] {
    vesk::ProcessTypeTable().UnloadTypes();
    return MakeWords(vesk::CMorfology(kData), 1 << 20);
  }();
  const std::string user = UserDictionaryFile(static_cast<int>(state.range(0)));
  vesk::ProcessTypeTable().UnloadTypes();
  vesk::CMorfology m(kData, user);
  m.SetGuessing(state.range(1) != 0);
  size_t readings = 0;
  for (auto _ : state) {
    readings = 0;
    for (size_t i = 0; i < words.size(); ++i) {
      m.m_Results.clear();  // as the sentence loader does for each sentence
      m.AnalyseWord(words[i], static_cast<int>(i), 2);
      readings += m.m_Results.size();
    }
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * words.size()));
  state.counters["readings_per_word"] = static_cast<double>(readings) / words.size();
}
BENCHMARK(BM_AnalyseWord)->Args({0, 0})->Args({10000, 0})->Args({0, 1})->Unit(benchmark::kMillisecond);

// The words of the real corpus (VESK_REAL_CORPUS) in text order, as `vesk
// analyse` gets them from a list of its words: runs of letters, digits and
// '_' (code page 1251, ё made е).
std::vector<std::string> CorpusWords() {
  std::ifstream in(VESK_REAL_CORPUS, std::ios::binary);
  const std::string text =
      vesk::workbench::Utf8ToCp1251(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
  std::vector<std::string> words;
  std::string word;
  for (char c : text) {
    const unsigned char b = static_cast<unsigned char>(c);
    if (b >= 0xC0 || b == 0xA8 || b == 0xB8 || std::isalnum(b) || b == '_') {
      word += static_cast<char>(b == 0xB8 ? 0xE5 : b == 0xA8 ? 0xC5 : b);
    } else if (!word.empty()) {
      words.push_back(std::move(word));
      word.clear();
    }
  }
  if (!word.empty()) words.push_back(std::move(word));
  return words;
}

// AnalyseWord over the words of the real corpus in text order.
void BM_AnalyseCorpusWords(benchmark::State& state) {
  if (!HaveData()) return state.SkipWithError("no data directory; run ./run.sh first");
  static const std::vector<std::string> words = CorpusWords();
  if (words.empty()) return state.SkipWithError("no corpus; run ./run.sh first");
  vesk::ProcessTypeTable().UnloadTypes();
  vesk::CMorfology m(kData);
  for (auto _ : state) {
    for (size_t i = 0; i < words.size(); ++i) {
      m.m_Results.clear();
      m.AnalyseWord(words[i], static_cast<int>(i), 2);
    }
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * words.size()));
  state.counters["words"] = static_cast<double>(words.size());
}
BENCHMARK(BM_AnalyseCorpusWords)->Unit(benchmark::kMillisecond);

// The readings of one long sentence held at once, as the analysis object
// holds a sentence's (100,000 words made as for BM_AnalyseWord, into one
// list): the heap they take per word (records, their texts and the list's
// spare room) and the size of one record.
void BM_SentenceReadingsMemory(benchmark::State& state) {
  if (!HaveData()) return state.SkipWithError("no data directory; run ./run.sh first");
  vesk::ProcessTypeTable().UnloadTypes();
  vesk::CMorfology m(kData);
  const std::vector<std::string> words = MakeWords(m, 100000);
  double heap_per_word = 0, readings_per_word = 0;
  for (auto _ : state) {
    for (const std::string& word : words) m.AnalyseWord(word, 0, 2, m.m_Results);
    m.m_Results.clear();
    // Large blocks are mapped on their own: counted apart.
    auto heap = [] {
      const struct mallinfo2 info = mallinfo2();
      return info.uordblks + info.hblkhd;
    };
    const size_t before = heap();
    {
      std::vector<vesk::CMorfologyWord> sentence;
      for (size_t i = 0; i < words.size(); ++i) m.AnalyseWord(words[i], static_cast<int>(i), 2, sentence);
      heap_per_word = static_cast<double>(heap() - before) / words.size();
      readings_per_word = static_cast<double>(sentence.size()) / words.size();
    }
  }
  state.counters["heap_bytes_per_word"] = heap_per_word;
  state.counters["readings_per_word"] = readings_per_word;
  state.counters["record_bytes"] = sizeof(vesk::CMorfologyWord);
}
BENCHMARK(BM_SentenceReadingsMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

// Forms the dictionary lacks (a form of the dictionary behind three letters
// no word begins with), 20,000 of them.
std::vector<std::string> UnknownWords(const vesk::CMorfology& m) {
  std::vector<std::string> words;
  for (const std::string& word : MakeWords(m, 20000)) words.push_back("\xFA\xFA\xFA" + word);  // ъъъ
  return words;
}

// The first guess, which makes the table of endings.
void BM_MakeGuesser(benchmark::State& state) {
  if (!HaveData()) return state.SkipWithError("no data directory; run ./run.sh first");
  vesk::ProcessTypeTable().UnloadTypes();
  vesk::CMorfology m(kData);
  const std::string form = "\xFA\xFA\xFA\xF1\xF2\xEE\xEB\xE0";  // ъъъстола
  for (auto _ : state) {
    m.SetGuessing(false);
    m.BuildIndex();  // drops the table
    m.SetGuessing(true);
    m.m_Results.clear();
    m.AnalyseWord(form, 0, 2);
  }
  state.counters["rss_MB"] = ResidentMegabytes();
}
BENCHMARK(BM_MakeGuesser)->Unit(benchmark::kMillisecond)->Iterations(3);

// Guessing unknown forms once the table is made.
void BM_GuessUnknownWords(benchmark::State& state) {
  if (!HaveData()) return state.SkipWithError("no data directory; run ./run.sh first");
  vesk::ProcessTypeTable().UnloadTypes();
  vesk::CMorfology m(kData);
  const std::vector<std::string> words = UnknownWords(m);
  m.SetGuessing(true);
  m.AnalyseWord(words[0], 0, 2);
  size_t readings = 0;
  for (auto _ : state) {
    readings = 0;
    for (const std::string& word : words) {
      m.m_Results.clear();
      m.AnalyseWord(word, 0, 2);
      readings += m.m_Results.size();
    }
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * words.size()));
  state.counters["readings_per_word"] = static_cast<double>(readings) / words.size();
}
BENCHMARK(BM_GuessUnknownWords)->Unit(benchmark::kMillisecond);

// build-data over the source in build/npm (or VESK_AZ_DICTS) into a
// temporary folder; one run.
void BM_BuildData(benchmark::State& state) {
  const char* env = std::getenv("VESK_AZ_DICTS");
  std::string from = env ? env : VESK_SOURCE_DIR "/build/npm/node_modules/az/dicts";
  if (!std::filesystem::exists(from + "/words.dawg"))
    return state.SkipWithError("no source dictionary; set VESK_AZ_DICTS");
  std::string out = (std::filesystem::temp_directory_path() / "vesk_bench_data").string();
  for (auto _ : state) {
    vesk::dataset::DataSetSummary summary;
    if (!vesk::dataset::BuildDataSet(from, out, summary)) state.SkipWithError("build-data failed");
    state.counters["entries"] = summary.entries;
  }
  std::filesystem::remove_all(out);
}
BENCHMARK(BM_BuildData)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
