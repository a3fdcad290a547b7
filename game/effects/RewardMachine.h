#pragma once
// RewardMachine: plays a reward burst: small UI entities appear at one point, scatter to
// random points around it, then each flies to the target rectangle and disappears.

#include <optional>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/ui/UIRect.h"
#include "game/core/SceneSingleton.h"
#include "game/effects/PopUpSpace.h"

namespace lv {

class RewardEntityComponents;

class RewardMachine : public SceneSingleton<RewardMachine> {
 public:
  Ref<UIRect> defaultTargetRect;  // every entity ends at this rectangle's anchor point
  Ref<UIRect> container;          // where entities are created

  /// Creates and animates `count` entities from `entityTemplate`. `spawnPoint` is an
  /// anchored position in the container (Screen) or a screen point in pixels (World).
  /// The entities always end at the target rectangle; `destinationPoint` is accepted for
  /// callers that pass one and otherwise unused.
  void ShowRewardBurst(PopUpSpace space, const TemplateRef& entityTemplate, Vec2 spawnPoint, int count,
                       std::optional<Vec2> destinationPoint = std::nullopt);

 private:
  void Launch(RewardEntityComponents& entity, PopUpSpace space, Vec2 spawnPoint);
};

}  // namespace lv
