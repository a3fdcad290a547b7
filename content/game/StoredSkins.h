#pragma once
// StoredSkins: at start-up, keeps a copy of the authored themes in the preference store
// (the first launch snapshots them as the defaults) and brings back a set the player
// saved. A damaged stored theme is reported and replaced by a default one.

#include "engine/core/Component.h"

namespace lv {

class StoredSkins : public Component {
 public:
  void OnFirstFrame() override;
};

}  // namespace lv
