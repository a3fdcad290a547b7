/*
 * Drives a burst by chained callbacks instead of per-frame code. ShowRewardBurst checks its inputs
 * and makes the entities one by one; Launch places each, draws its random values and starts the
 * scatter, whose completion starts the flight, whose completion starts the wait before
 * destruction. Nothing is kept about a running burst, so bursts can overlap.
 */
#include "game/effects/RewardMachine.h"

#include "engine/core/Log.h"
#include "engine/ui/UITweens.h"
#include "game/core/DeferredInvoker.h"
#include "game/effects/RewardEntityComponents.h"
#include "game/effects/ScreenPlacement.h"

namespace lv {

void RewardMachine::ShowRewardBurst(PopUpSpace space, const TemplateRef& entityTemplate, Vec2 spawnPoint, int count,
                                    std::optional<Vec2>) {
  if (count <= 0) return;
  if (!entityTemplate || !container || !defaultTargetRect) {
    Log::Error("A reward burst needs a template, a container and a target rectangle");
    return;
  }
  for (int i = 0; i < count; ++i) {
    SceneObject& instance = entityTemplate->Instantiate(&container->Owner(), false);
    RewardEntityComponents* entity = instance.GetComponent<RewardEntityComponents>();
    // Stops the burst instead of going on to the next entity: the rest would come from the same
    // template, and the error would be repeated up to `count` times.
    if (!entity || !entity->Rect()) {
      Log::Error("The reward template '" + entityTemplate->Name() + "' has no RewardEntityComponents with a rectangle");
      instance.Destroy();
      return;
    }
    Launch(*entity, space, spawnPoint);
  }
}

void RewardMachine::Launch(RewardEntityComponents& entity, PopUpSpace space, Vec2 spawnPoint) {
  static const RewardEntitySettings defaults;
  const RewardEntitySettings& settings = entity._settings ? *entity._settings : defaults;
  UIRect& rect = *entity.Rect();
  if (space == PopUpSpace::Screen) {
    rect.anchoredPosition = spawnPoint;
  } else {
    PlaceAtScreenPoint(rect, spawnPoint);
  }
  // Comes after the placement, which is meant for the container, and before the scatter point is
  // worked out: both tweens then run in the target's space, where (0, 0) is the destination.
  rect.SetParent(&defaultTargetRect->Owner(), true);

  Random& random = GetEngine().GetRandom();
  // Radius and direction are drawn anew for each entity: from (100, 50), a circle point of (0.5,
  // 0) and a radius of 80 give (140, 50).
  const Vec2 scatter = rect.anchoredPosition + random.InsideUnitCircle() * settings.BurstRadiusMultiplier.GetRandom();
  const float toScatter = settings.TimeToScatterPoint.GetRandom();
  const float toTarget = settings.TimeToFinalPoint.GetRandom();
  const float disableAfter = settings.DisableAfterSeconds;
  RewardEntityComponents* self = &entity;
  TweenAnchoredPosition(rect, scatter, toScatter).OnComplete([self, toTarget, disableAfter] {
    // Copied out first: starting a tween here may move the callable that holds the captures.
    RewardEntityComponents* arrived = self;
    const float after = disableAfter;
    TweenHandle flight = TweenAnchoredPosition(*arrived->Rect(), Vec2(0, 0), toTarget);
    flight.OnComplete([arrived, after] {
      SceneObject* object = &arrived->Owner();
      arrived->StartRoutine(DeferredInvoker::InvokeAfter(after, [object] { object->Destroy(); }));
    });
  });
}

}  // namespace lv
