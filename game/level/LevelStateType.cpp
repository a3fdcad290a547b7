/*
 * Turns a level state into its enumerator's name for text output; a value outside the enumerators
 * gives "?".
 */
#include "game/level/LevelStateType.h"

namespace lv {

const char* ToString(LevelStateType state) {
  switch (state) {
    case LevelStateType::Playing: return "Playing";
    case LevelStateType::Paused: return "Paused";
    case LevelStateType::Won: return "Won";
    case LevelStateType::Lost: return "Lost";
    case LevelStateType::NotPlaying: return "NotPlaying";
  }
  return "?";
}

}  // namespace lv
