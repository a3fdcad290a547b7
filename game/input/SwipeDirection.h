#pragma once
// SwipeDirection: the direction of a detected swipe (screen y grows upwards, so Up is a
// finger moving towards the top of the screen).

namespace lv {

enum class SwipeDirection { Undefined = 0, Left = 1, Right = 2, Up = 3, Down = 4 };

}  // namespace lv
