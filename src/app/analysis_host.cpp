#include "app/analysis_host.h"

#include "analysis/veskax.h"

namespace vesk::app {

HostMaker AnalysisHost() {
  return [](const RunHost& host) {
    VeskaxSetup setup;
    setup.corpus_text = host.m_CorpusText;
    setup.syntax_sink = host.m_SyntaxOut;
    setup.progress = host.m_Progress;
    setup.missing_file = host.m_MissingFile;
    return MakeVeskaxFactory(std::move(setup));
  };
}

}  // namespace vesk::app
