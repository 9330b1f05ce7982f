/*
 * Calls each facility's own reset in turn; settings not yet saved are dropped without a warning.
 */
#include "engine/platform/platform.h"

#include "engine/platform/reset.h"
#include "engine/runtime/text.h"

namespace engine {

void ResetPlatform() {
    detail::ResetApplication();
    detail::ResetSettings();
    detail::ResetDevice();
    detail::ResetClock();
    detail::ResetFiles();
    ResetNumberFormat();
}

}  // namespace engine
