/*
 * Logs one analytics event when a level starts and one when it is won or lost, driven by the level
 * manager's events. The start handler stores the game time that the finish handler subtracts, so a
 * start must come first for the duration to fit the level. Both handlers rebuild the same
 * parameter list, which therefore still holds the last event afterwards.
 */
#include "game/services/LevelEventsReporter.h"

#include <cmath>

#include "game/level/LevelManager.h"
#include "game/services/AnalyticsService.h"

namespace lv {

void LevelEventsReporter::OnEnabled() {
  if (LevelManager* lm = LevelManager::Instance()) {
    lm->OnLevelStart.Subscribe(this, &LevelEventsReporter::ReportLevelStart);
    lm->OnLevelWin.Subscribe(this, &LevelEventsReporter::WinLevel);
    lm->OnLevelLose.Subscribe(this, &LevelEventsReporter::LoseLevel);
  }
}

void LevelEventsReporter::OnDisabled() {
  if (LevelManager* lm = LevelManager::Instance()) {
    lm->OnLevelStart.Unsubscribe(this, &LevelEventsReporter::ReportLevelStart);
    lm->OnLevelWin.Unsubscribe(this, &LevelEventsReporter::WinLevel);
    lm->OnLevelLose.Unsubscribe(this, &LevelEventsReporter::LoseLevel);
  }
}

void LevelEventsReporter::ReportLevelStart() {
  startTimeInSeconds = static_cast<float>(GetEngine().GetTime().GameTime());
  // Add appends without replacing, so the previous event's parameters have to be cleared first.
  eventParameters.Clear();
  eventParameters.Add("level", LevelManager::Instance()->Level());
  GetEngine().Service<Analytics>().Service().LogEvent(kLevelStartEvent, eventParameters);
}

void LevelEventsReporter::WinLevel() { ReportLevelFinish(true); }
void LevelEventsReporter::LoseLevel() { ReportLevelFinish(false); }

void LevelEventsReporter::ReportLevelFinish(bool win) {
  const LevelManager* lm = LevelManager::Instance();
  eventParameters.Clear();
  eventParameters.Add("level", lm->Level());
  eventParameters.Add("result", std::string(win ? "win" : "lose"));
  // Only the current time is truncated; the start keeps its fraction.
  const float now = std::trunc(static_cast<float>(GetEngine().GetTime().GameTime()));
  // A start at 12.75 and a finish at 40.9 give 40 - 12.75 = 27.25.
  eventParameters.Add("time", now - startTimeInSeconds);
  // Halves go to the even neighbour (the default rounding mode).
  eventParameters.Add("progress", static_cast<int>(std::nearbyint(lm->Progress() * 100.0f)));
  GetEngine().Service<Analytics>().Service().LogEvent(kLevelFinishEvent, eventParameters);
}

}  // namespace lv
