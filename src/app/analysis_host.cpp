#include "app/analysis_host.h"

namespace vesk::app {

// The analysis subsystem's factory is handed the RunHost here once it is
// part of the library; until then runs have no analysis object.
HostMaker AnalysisHost() { return {}; }

}  // namespace vesk::app
