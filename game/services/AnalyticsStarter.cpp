/*
 * Initializes whichever analytics implementation is installed when the first frame runs.
 */
#include "game/services/AnalyticsStarter.h"

#include "engine/core/Engine.h"
#include "game/services/AnalyticsService.h"

namespace lv {

void AnalyticsStarter::OnFirstFrame() { GetEngine().Service<Analytics>().Service().Initialize(); }

}  // namespace lv
