#include "game/level/TimeCounter.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/ui/TextLabel.h"
#include "game/core/CompositeFormat.h"
#include "game/level/LevelManager.h"

namespace lv {

void TimeCounter::OnEnabled() {
  seconds = defaultTimeInSeconds;
  Show();
  if (!syncTimerWithLevelPlayBack) return;
  LevelManager* manager = LevelManager::Instance();
  if (!manager) return;
  manager->OnLevelInit.Subscribe(this, &TimeCounter::ResetTimer);
  manager->OnLevelStart.Subscribe(this, &TimeCounter::StartTimerFromLevel);
  manager->OnLevelWin.Subscribe(this, &TimeCounter::StopTimer);
  manager->OnLevelLose.Subscribe(this, &TimeCounter::StopTimer);
}

void TimeCounter::OnDisabled() {
  if (!syncTimerWithLevelPlayBack) return;
  LevelManager* manager = LevelManager::Instance();
  if (!manager) return;  // already gone while the application ends
  manager->OnLevelInit.Unsubscribe(this, &TimeCounter::ResetTimer);
  manager->OnLevelStart.Unsubscribe(this, &TimeCounter::StartTimerFromLevel);
  manager->OnLevelWin.Unsubscribe(this, &TimeCounter::StopTimer);
  manager->OnLevelLose.Unsubscribe(this, &TimeCounter::StopTimer);
}

void TimeCounter::OnFrame() {
  if (!isCounting) return;
  const float dt = GetEngine().GetTime().DeltaTime();
  seconds += countDown ? -dt : dt;
  Show();
}

void TimeCounter::ResetTimer() {
  seconds = defaultTimeInSeconds;
  Show();
}

void TimeCounter::StartTimer() { isCounting = true; }

void TimeCounter::StartTimer(float startTimeInSeconds) {
  seconds = startTimeInSeconds;
  isCounting = true;
}

void TimeCounter::StopTimer() { isCounting = false; }

std::string TimeCounter::Text() const {
  const float magnitude = std::fabs(seconds);
  const int minutes = static_cast<int>(std::floor(magnitude / 60));
  const float rest = magnitude - static_cast<float>(minutes) * 60;
  const std::string text = FormatComposite(format, {minutes, static_cast<double>(rest)});
  return FormatComposite("{0}{1}", {std::string(seconds < 0 ? "-" : " "), text});
}

void TimeCounter::Show() {
  if (TextLabel* label = counter.Get()) label->text = Text();
}

}  // namespace lv
