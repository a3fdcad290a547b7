#pragma once
// UIState: one screen of the UI state controller, the level state it shows in and the UI
// groups it is made of (a group may belong to several screens). A value record, copied.

#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/UIGroup.h"
#include "game/level/LevelStateType.h"

namespace lv {

struct UIState {
  lv::LevelStateType LevelStateType = lv::LevelStateType::NotPlaying;
  std::vector<Ref<UIGroup>> activeGroups;

  /// Fades every group of this screen in, in order.
  void OnEnterState() const;
  /// Fades out every group of this screen that the screen at `newStateIndex` of the
  /// controller does not list (all of them when the index is negative).
  void OnExitState(int newStateIndex) const;
  bool Lists(const UIGroup* group) const;
};

}  // namespace lv
