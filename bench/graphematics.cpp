// Speed of the graphematic analysis: copying a large text into a processor
// and cutting it into tokens and sentences, in bytes of text per second.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "workbench/encoding.h"
#include "graphematics/graphematyk.h"

namespace {

// Varied Russian sentences: capitals, digits, abbreviations, numbers with a
// point, hyphens, ё, quotes, brackets, dialogue marks, Latin words.
const char* const kSentences[] = {
    "Мама мыла раму. ",
    "Папа спит, а кот Васька сидит на подоконнике и смотрит во двор. ",
    "Кто-то пришёл, т.е. мы видели 3.14 XYZ и Xyz... ",
    "Ёлка стояла в углу; её украсили игрушками (шарами, шишками и звёздами). ",
    "В 1998 году население города составляло около 350 тыс. человек. ",
    "«Ты придёшь завтра?» — спросила она. ",
    "Что?! Не может быть! ",
    "Он сказал: \"Поезд уходит в 7.45, не опаздывай\". ",
    "Из-за дождя матч перенесли на понедельник, т.е. на 12-е число. ",
    "Программа Microsoft Word открыла документ за 2 секунды. ",
    "Лев тронул её лапой и перевернул. ",
    "Собачка вскочила и стала перед львом на задние лапки. ",
    "ДОМ стоял на краю деревни, у самого леса. ",
    "Мы шли долго... очень долго, пока не увидели огни. ",
    "См. рис. 5 и табл. 2 [стр. 14-15]. ",
};

std::string MakeRussianText(size_t bytes) {
  std::vector<std::string> sentences;
  for (const char* s : kSentences) sentences.push_back(vesk::workbench::Utf8ToCp1251(s));
  std::string text;
  text.reserve(bytes + 256);
  uint32_t state = 12345;
  while (text.size() < bytes) {
    state = state * 1664525u + 1013904223u;
    text += sentences[(state >> 8) % sentences.size()];
    if ((state >> 20) % 5 == 0) text += "\r\n";
  }
  text.resize(bytes);
  return text;
}

void RunOver(benchmark::State& state, const std::string& text) {
  size_t tokens = 0;
  for (auto _ : state) {
    vesk::CGraphematyk g(text);
    g.Analyse(nullptr);
    tokens = g.m_Words.size();
    benchmark::DoNotOptimize(g.m_Words.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
  state.counters["tokens"] = static_cast<double>(tokens);
}

const std::string& RussianText() {
  static const std::string text = MakeRussianText(50u << 20);
  return text;
}

// 50 MB of Russian prose with line breaks: a new processor each time, so the
// figure includes copying the text and mapping in fresh memory for the
// token records (about 40 bytes for every two to three bytes of text).
void BM_RussianText(benchmark::State& state) { RunOver(state, RussianText()); }
BENCHMARK(BM_RussianText)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The walk alone: one processor whose arrays keep their room between runs (a
// second run over the same buffer gives the same result).
void RunWalkOnly(benchmark::State& state, const std::string& text) {
  vesk::CGraphematyk g(text);
  g.Analyse(nullptr);
  for (auto _ : state) {
    g.m_Words.clear();
    g.m_Sentences.clear();
    g.Analyse(nullptr);
    benchmark::DoNotOptimize(g.m_Words.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
  state.counters["tokens"] = static_cast<double>(g.m_Words.size());
}

void BM_RussianTextWalkOnly(benchmark::State& state) { RunWalkOnly(state, RussianText()); }
BENCHMARK(BM_RussianTextWalkOnly)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// 8 MB of ". " with a capital at the very end and no line break: every mark
// looks ahead to the same capital, which stays linear. The walk alone: with a
// token every byte, fresh memory for the records would swamp the figure.
void BM_MarksWithoutLineBreaks(benchmark::State& state) {
  static const std::string text = [] {
    std::string t;
    while (t.size() < (8u << 20)) t += ". ";
    return t + "\xC0 \xE1";  // "А б"
  }();
  RunWalkOnly(state, text);
}
BENCHMARK(BM_MarksWithoutLineBreaks)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
