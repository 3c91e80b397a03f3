// The analysis object of the editor's runs.
#pragma once

#include "app/runner.h"

namespace vesk::app {

// The maker of every run's analysis object: the corpus as decoded at the
// edge, the syntax output appended to OUT/out, the sentences loaded shown
// while the run goes.
HostMaker AnalysisHost();

}  // namespace vesk::app
