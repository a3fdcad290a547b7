#pragma once
// PopUpSpace: whether a pop-up position is a point of the world (projected to the screen)
// or already a point of the screen.

namespace lv {

enum class PopUpSpace { World = 0, Screen = 1 };

}  // namespace lv
