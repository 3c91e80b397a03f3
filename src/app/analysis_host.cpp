/*
 * Passes a run's setup through to the factory that builds CVeskax.
 */
#include "app/analysis_host.h"

#include "analysis/veskax.h"

namespace vesk::app {

HostMaker AnalysisHost() {
  return [](const VeskaxSetup& setup) { return MakeVeskaxFactory(setup); };
}

}  // namespace vesk::app
