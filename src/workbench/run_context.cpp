/*
 * Gathers one setup in steps and hands it to whatever builds the analysis object. The callbacks
 * stored in it refer to this context and to the caller's objects, so these must outlive every
 * call. TellData and ReadFrom belong before Factory, which passes the setup to a maker at once.
 * Until the built hook runs, the sentence queries give 0.
 */
#include "workbench/run_context.h"

#include <utility>

#include "workbench/corpus_blocks.h"
#include "workbench/run_steps.h"

namespace vesk::workbench {

CRunContext::CRunContext(const RunRequest& request) {
  m_Setup.max_sentence_tokens = request.max_sentence_tokens;
  m_Setup.all_words = request.all_words;
  m_Setup.user_lists_dir = request.user_lists_dir;
}

void CRunContext::TellData(const RunEvents& events, RunResult& result) {
  m_Setup.missing_file = [&events, &result](const std::string& path) { steps::MissingDataFile(events, result, path); };
  m_Setup.data_notes = [&events, &result](const DataNotes& notes) { steps::TellDataNotes(notes, events, result); };
}

void CRunContext::ReadFrom(const std::string* text, CorpusBlocks* blocks, steps::LongSentenceWarnings& cuts,
                           std::function<bool()> stopped) {
  // The limit is copied here, so a later change to the setup does not reach these warnings.
  auto tell_cut = [&cuts, limit = m_Setup.max_sentence_tokens](const SentenceInParts& cut, std::string_view beginning) {
    cuts.Tell(cut, beginning, limit);
  };
  m_Setup.corpus_text = text;
  if (!blocks) {
    m_Setup.sentence_in_parts = tell_cut;
    return;
  }
  m_Setup.next_block = [blocks](std::string& block) { return blocks->Next(block); };
  // With blocks, cuts are told while counting. An empty `stopped` is replaced because calling an
  // empty std::function throws.
  m_Setup.count_sentences = [this, blocks, tell_cut, stopped = std::move(stopped)] {
    return blocks->CountSentences(
        m_Setup.max_sentence_tokens, tell_cut, stopped ? stopped : [] { return false; }, m_Setup.continued);
  };
}

HostFactory CRunContext::Factory(const HostMaker& maker, std::function<void(CVeskax&)> built) {
  m_Built = std::move(built);
  m_Setup.built = [this](CVeskax& veskax) {
    m_Analysis = &veskax;
    if (m_Built) m_Built(veskax);
  };
  if (maker) return maker(m_Setup);
  return [this](const std::string& corpus_path, CMorfology* morfology,
                const std::string& data_dir) -> std::unique_ptr<CBuiltinHost> {
    return MakeVeskax(m_Setup, corpus_path, morfology, data_dir);
  };
}

int CRunContext::Sentences() const {
  if (!m_Analysis) return 0;
  return m_Setup.next_block ? m_Analysis->m_TotalSentences : static_cast<int>(m_Analysis->m_Sentences.size());
}

int CRunContext::LeaveSentence(int first_sentence) {
  if (!m_Analysis) return 0;
  // Read before leaving, so the result names the sentence being left.
  const int sentence = m_Analysis->LoadedSentence();
  m_Analysis->LeaveSentence();
  // The index counts from 0, negative meaning none: index 2 after 40 earlier sentences gives 43.
  return sentence < 0 ? 0 : first_sentence + sentence + 1;
}

}  // namespace vesk::workbench
