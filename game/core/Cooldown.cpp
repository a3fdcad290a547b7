/*
 * Answers from two stored numbers, the length and the game time of the last reset, so changing the
 * length also changes a countdown already under way.
 */
#include "game/core/Cooldown.h"

#include "engine/core/Engine.h"

namespace lv {
namespace {

float GameClock() { return static_cast<float>(Engine::Current().GetTime().GameTime()); }

}  // namespace

Cooldown::Cooldown(float targetElapsedTime, float /*initialTime*/) : _tagetElapsedTime(targetElapsedTime) {}

bool Cooldown::_Finished() const { return TargetElapsedTime() <= GameClock() - resetTime_; }

void Cooldown::Reset() { resetTime_ = GameClock(); }

void Cooldown::Reset(float newTargetElapsedTime) {
  SetTargetElapsedTime(newTargetElapsedTime);
  Reset();
}

// Moves the reset time back by one length, which makes _Finished true at once.
void Cooldown::Finish() { resetTime_ = GameClock() - TargetElapsedTime(); }

float Cooldown::GetElapsedTime() const { return GameClock() - resetTime_; }

float Cooldown::GetTimeLeft() const { return TargetElapsedTime() - GetElapsedTime(); }

}  // namespace lv
