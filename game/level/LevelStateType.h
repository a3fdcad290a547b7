#pragma once
// The states of a level; the numbers are fixed (a zero-initialised state reads Playing).

namespace lv {

enum class LevelStateType : int { Playing = 0, Paused = 1, Won = 2, Lost = 3, NotPlaying = 4 };

const char* ToString(LevelStateType state);

}  // namespace lv
