// Construction of the analysis object and the factory the parser calls.
#include "analysis/veskax.h"

#include <algorithm>

#include "morphology/data_file.h"
#include "morphology/morfology.h"

namespace vesk {

namespace {

// The three word lists every analysis object loads, in this order; their
// list numbers are 0, 1 and 2.
constexpr const char* kStandardLists[] = {"lists/predl.ves", "lists/vvodn.ves", "lists/soyuz.ves"};

// The words a warning about a cut sentence shows of its beginning.
constexpr int kBeginningTokens = 12;

// Cuts the long sentences of the corpus and tells each one cut.
void CutSentences(CVeskax& veskax, const VeskaxSetup& setup) {
  if (setup.max_sentence_tokens <= 0) return;
  const std::vector<CutSentence> cuts =
      CutLongSentences(veskax.m_Sentences, veskax.m_Words, setup.max_sentence_tokens);
  if (!setup.sentence_cut) return;
  for (const CutSentence& cut : cuts) {
    const CGrSentense& part = veskax.m_Sentences[cut.first_part];
    const CGrWord& last = veskax.m_Words[part.m_FirstWord + std::min(part.m_LastOffset, kBeginningTokens - 1)];
    setup.sentence_cut(cut, std::string_view(part.m_Text, static_cast<size_t>(last.m_Text + last.m_Length - part.m_Text)));
  }
}

}  // namespace

CVeskax::CVeskax(FromFileTag tag, const std::string& corpus_path, const std::string& data_dir)
    : CGraphematyk(tag, corpus_path) {
  LoadDataFiles(data_dir);
}

CVeskax::CVeskax(std::string_view text, const std::string& data_dir) : CGraphematyk(text) {
  LoadDataFiles(data_dir);
}

CVeskax::~CVeskax() = default;

// The data files are opened by paths joined to the data directory; the
// process's current directory is never changed.
void CVeskax::LoadDataFiles(const std::string& data_dir) {
  m_DataDir = DirWithSlash(data_dir);
  for (const char* list : kStandardLists) LoadList(m_DataDir + list);
  LoadParTypes(m_DataDir + "types.par");
}

HostFactory MakeVeskaxFactory(VeskaxSetup setup) {
  return [setup = std::move(setup)](const std::string& corpus_path, CMorfology* morfology,
                                    const std::string& data_dir) -> std::unique_ptr<CBuiltinHost> {
    std::unique_ptr<CVeskax> veskax =
        setup.corpus_text ? std::make_unique<CVeskax>(*setup.corpus_text, data_dir)
                          : std::make_unique<CVeskax>(CVeskax::kFromFile, corpus_path, data_dir);
    if (setup.missing_file)
      for (const std::string& path : veskax->MissingFiles()) setup.missing_file(path);
    const DataNotes& notes = veskax->Notes();
    if (setup.data_notes && (!notes.warnings.empty() || !notes.errors.empty())) setup.data_notes(notes);
    int one = 1;
    veskax->Analyse(&one);
    CutSentences(*veskax, setup);
    veskax->m_NextSentence = 0;
    veskax->m_Morfology = morfology;
    if (setup.group_counter) veskax->m_GroupCounter = setup.group_counter;
    veskax->m_SyntaxSink = setup.syntax_sink;
    veskax->m_Progress = setup.progress;
    veskax->m_Watcher = setup.watcher;
    veskax->m_UserListsDir = setup.user_lists_dir;
    return veskax;
  };
}

}  // namespace vesk
