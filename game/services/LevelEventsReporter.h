#pragma once
// LevelEventsReporter: turns the level's start, win and loss into the analytics events
// "level_start" ("level") and "level_finish" ("level", "result", "time", "progress").

#include "game/core/SceneSingleton.h"
#include "game/services/EventParameters.h"

namespace lv {

class LevelEventsReporter : public SceneSingleton<LevelEventsReporter> {
 public:
  static inline const std::string kLevelStartEvent = "level_start";
  static inline const std::string kLevelFinishEvent = "level_finish";

  float startTimeInSeconds = 0;
  /// The parameters of the last event built.
  const EventParameters& Parameters() const { return eventParameters; }

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void ReportLevelStart();
  void WinLevel();
  void LoseLevel();
  void ReportLevelFinish(bool win);

  EventParameters eventParameters;
};

}  // namespace lv
