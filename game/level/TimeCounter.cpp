/*
 * Keeps a signed number of seconds, moves it by the frame time while counting, and writes it to
 * the label as minutes and seconds. Text asks DecimalsShown how precisely the format prints the
 * seconds, because rounding has to come before the split into minutes.
 */
#include "game/level/TimeCounter.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/core/Engine.h"
#include "engine/ui/TextLabel.h"
#include "game/core/CompositeFormat.h"
#include "game/level/LevelManager.h"

namespace lv {

namespace {

// The decimals that `format` shows for argument `index` ("{1:00.0}" shows one, "{1:F2}"
// two, "{1:00}" none), so the time can be rounded the way it will be written.
int DecimalsShown(const std::string& format, char index) {
  // For index '1' in "{0:0}:{1:00.0}" this finds "{1:", cuts out the pattern "00.0" and returns 1.
  // An argument without a pattern counts as showing no decimals.
  const std::string item = std::string("{") + index + ":";
  const size_t start = format.find(item);
  if (start == std::string::npos) return 0;
  const size_t end = format.find('}', start);
  const std::string pattern = format.substr(start + item.size(), end == std::string::npos ? std::string::npos : end - start - item.size());
  // These patterns give their precision as a number: "F1" yields 1, and a bare "F" yields 2.
  if (!pattern.empty() && (pattern[0] == 'F' || pattern[0] == 'N')) return pattern.size() > 1 ? std::atoi(pattern.c_str() + 1) : 2;
  const size_t point = pattern.find('.');
  if (point == std::string::npos) return 0;
  int decimals = 0;
  // Only the unbroken run of digit places after the point counts, so "0.0# s" gives 2.
  for (size_t i = point + 1; i < pattern.size() && (pattern[i] == '0' || pattern[i] == '#'); ++i) ++decimals;
  return decimals;
}

}  // namespace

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
  // Nothing stops the count at zero; a countdown runs on into negative time.
  seconds += countDown ? -dt : dt;
  Show();
}

void TimeCounter::ResetTimer() {
  // Only the time is reset; a running timer goes on counting from here.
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
  // Round to what the label shows before splitting off the minutes: 59.6 s reads 1:00,
  // never 0:60.
  const double scale = std::pow(10.0, DecimalsShown(format, '1'));
  // With "{1:00.0}" the scale is 10, so 75.26 s becomes 752.6, rounds to 753 and gives 75.3, which
  // splits into 1 minute and 15.3 seconds.
  const double magnitude = std::round(std::fabs(static_cast<double>(seconds)) * scale) / scale;
  const int minutes = static_cast<int>(std::floor(magnitude / 60));
  const double rest = std::max(0.0, magnitude - static_cast<double>(minutes) * 60);
  const std::string text = FormatComposite(format, {minutes, rest});
  // The sign was dropped before rounding so that negative times split like positive ones; it is
  // put back here.
  return FormatComposite("{0}{1}", {std::string(seconds < 0 ? "-" : " "), text});
}

void TimeCounter::Show() {
  if (TextLabel* label = counter.Get()) label->text = Text();
}

}  // namespace lv
