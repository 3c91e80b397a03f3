// Construction and destruction of the parser: the script text goes to the
// base, every table starts empty, and the analysis object of the run is made
// by the front end's factory (none without one).
#include "engine/parser.h"

#include <algorithm>

namespace vesk {

namespace {

// The first `length` bytes of the script, never more than it holds.
int ScriptLength(const std::string& script, int length) {
  if (length < 0) return 0;
  return static_cast<int>(std::min<size_t>(static_cast<size_t>(length), script.size()));
}

}  // namespace

CParser::CParser(const std::string& script, int length, const std::string& corpus_path, CMorfology* morfology,
                 const std::string& data_dir, HostFactory factory)
    : CGraphematyk(script.data(), ScriptLength(script, length)) {
  // Every container and string starts empty and every scalar at 0 (the
  // member initialisers); the analysis object comes last.
  if (factory) m_Veskax = factory(corpus_path, morfology, data_dir);
}

// The members (the analysis object among them) go first, then the base.
CParser::~CParser() = default;

}  // namespace vesk
