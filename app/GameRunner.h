#pragma once
// GameRunner: the executable's main job. It opens the preference store, the window (or,
// headless or without a display, no window at all unless frames must be captured),
// starts the game's scenes and runs the frame loop until the game quits, the window is
// closed or the frame limit is reached, writing the screenshots asked for.

#include "app/AppOptions.h"

namespace lv {

/// Runs the game; returns the process exit code (0 done, 1 a fault at start-up).
int RunGame(const AppOptions& options);

}  // namespace lv
