#pragma once

#include "app/options.h"

namespace app {

// Starts the run time on the packed assets, opens the first scene and runs frames until the
// frame count or a quit. Returns the process exit code.
int RunHeadless(const Options& options);

}  // namespace app
