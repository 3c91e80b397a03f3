// Construction of the analysis object and the factory the parser calls.
#include "analysis/veskax.h"

#include <algorithm>

#include "analysis/rule_cache.h"
#include "morphology/data_file.h"
#include "graphematics/sentence_blocks.h"
#include "morphology/morfology.h"

namespace vesk {

namespace {

// The three word lists every analysis object loads, in this order; their
// list numbers are 0, 1 and 2.
constexpr const char* kStandardLists[] = {"lists/predl.ves", "lists/vvodn.ves", "lists/soyuz.ves"};

}  // namespace

// Only the data files are loaded here; the text stays untokenised until TokeniseText, so that the
// limits and hooks it reads can be set in between.
CVeskax::CVeskax(FromFileTag tag, const std::string& corpus_path, const std::string& data_dir)
    : CGraphematyk(tag, corpus_path) {
  LoadDataFiles(data_dir);
}

CVeskax::CVeskax(std::string_view text, const std::string& data_dir) : CGraphematyk(text) { LoadDataFiles(data_dir); }

CVeskax::~CVeskax() = default;

void CVeskax::TokeniseText(bool continued) {
  int one = 1;
  Analyse(&one);
  if (continued) ContinueAfterBoundary(*this);
  m_BlockOriginals = static_cast<int>(m_Sentences.size());
  if (m_MaxSentenceTokens <= 0) return;
  const std::vector<SentenceInParts> cuts = SplitLongSentences(m_Sentences, m_Words, m_MaxSentenceTokens);
  for (const SentenceInParts& cut : cuts) m_BlockOriginals -= cut.parts - 1;
  // The long sentences are already split at this point; without a listener only the telling is
  // left out.
  if (!m_SentenceInParts) return;
  for (SentenceInParts cut : cuts) {
    // The beginning is taken before the numbers are shifted, because m_Sentences holds this block
    // alone and the cut must still count within it. With 100 sentences before the block, first
    // part 3 is then told as 103.
    const std::string_view beginning = FirstPartBeginning(cut, m_Sentences, m_Words);
    cut.sentence += m_BlockFirstOriginal;
    cut.first_part += m_BlockFirstSentence;
    m_SentenceInParts(cut, beginning);
  }
}

bool CVeskax::ReadNextBlock() {
  std::string block;
  // Once the source is missing or used up it is dropped and not asked again, while the block held
  // and its counters stay as they are.
  if (!m_NextBlock || !m_NextBlock(block)) {
    m_NextBlock = nullptr;
    return false;
  }
  // The block before ended with the spaces token this one begins with.
  const bool continued = m_BlocksRead++ > 0 || m_Continued;
  // The counters move on before ReplaceText, while the sentences and tokens of the outgoing block
  // can still be counted.
  m_BlockFirstSentence += static_cast<int>(m_Sentences.size());
  m_BlockFirstOriginal += m_BlockOriginals;
  // The shared token is counted once: after a first block of 50 tokens, the next begins at token
  // 49. The max keeps an empty block from stepping back to -1.
  m_BlockFirstToken = TokenOfCorpus(std::max(static_cast<int>(m_Words.size()) - 1, 0));
  ReplaceText(block);
  TokeniseText(continued);
  return true;
}

int CVeskax::SentenceInBlock(int sentence) const {
  // With 100 sentences before a block of 20, sentence 119 is 19 here, while 99 and 120 give -1.
  // The wider type keeps the subtraction from overflowing.
  const long long local = static_cast<long long>(sentence) - m_BlockFirstSentence;
  return local >= 0 && local < static_cast<long long>(m_Sentences.size()) ? static_cast<int>(local) : -1;
}

// The data files are opened by paths joined to the data directory; the
// process's current directory is never changed.
void CVeskax::LoadDataFiles(const std::string& data_dir) {
  // Stored with its closing slash, since the file names are simply appended to it.
  m_DataDir = DirWithSlash(data_dir);
  for (const char* list : kStandardLists) LoadList(m_DataDir + list);
  LoadParTypes(m_DataDir + "types.par");
}

std::unique_ptr<CVeskax> MakeVeskax(const VeskaxSetup& setup, const std::string& corpus_path, CMorfology* morfology,
                                    const std::string& data_dir) {
  // A corpus in blocks starts over an empty text, which the first ReadNextBlock below replaces.
  std::unique_ptr<CVeskax> veskax = setup.next_block ? std::make_unique<CVeskax>(std::string_view(), data_dir)
                                    : setup.corpus_text
                                        ? std::make_unique<CVeskax>(*setup.corpus_text, data_dir)
                                        : std::make_unique<CVeskax>(CVeskax::kFromFile, corpus_path, data_dir);
  if (setup.missing_file)
    for (const std::string& path : veskax->MissingFiles()) setup.missing_file(path);
  const DataNotes& notes = veskax->Notes();
  if (setup.data_notes && (!notes.warnings.empty() || !notes.errors.empty())) setup.data_notes(notes);
  // These settings must stand before the first tokenising: TokeniseText reads the token limit and
  // the split listener, and ReadNextBlock reads the source and m_Continued.
  veskax->m_MaxSentenceTokens = setup.max_sentence_tokens;
  veskax->m_CorpusFirstSentence = setup.first_sentence;
  veskax->m_SentenceInParts = setup.sentence_in_parts;
  veskax->m_NextBlock = setup.next_block;
  veskax->m_TotalSentences = setup.count_sentences ? setup.count_sentences() : -1;
  veskax->m_Continued = setup.continued;
  // The block path takes m_Continued into account by itself. A source that gives no block leaves
  // the object over its empty text, and its false answer is not passed on.
  if (veskax->m_NextBlock) veskax->ReadNextBlock();
  else veskax->TokeniseText(setup.continued);
  veskax->m_NextSentence = 0;
  veskax->m_Morfology = morfology;
  // Without a counter of its own, the object keeps pointing at the process-wide one.
  if (setup.group_counter) veskax->m_GroupCounter = setup.group_counter;
  veskax->m_SyntaxSink = setup.syntax_sink;
  veskax->m_Progress = setup.progress;
  veskax->m_Watcher = setup.watcher;
  veskax->m_UserListsDir = setup.user_lists_dir;
  if (setup.all_words) veskax->SetAllWords();
  // Called when everything else is set, so the receiver sees the object as the caller will get it.
  // It gets a reference only; ownership goes to the caller.
  if (setup.built) setup.built(*veskax);
  return veskax;
}

HostFactory MakeVeskaxFactory(VeskaxSetup setup) {
  // The closure owns the setup and only reads it, so the factory can be called more than once. The
  // pointers inside remain borrowed and must be valid at each call.
  return [setup = std::move(setup)](const std::string& corpus_path, CMorfology* morfology,
                                    const std::string& data_dir) -> std::unique_ptr<CBuiltinHost> {
    return MakeVeskax(setup, corpus_path, morfology, data_dir);
  };
}

}  // namespace vesk
