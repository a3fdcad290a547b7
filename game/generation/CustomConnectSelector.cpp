#include "game/generation/CustomConnectSelector.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SmallList.h"

namespace lv {

ControlPoint CustomConnectSelector::SelectPoint(PathFollower& /*follower*/, const SplineConnection& connection,
                                                const ControlPoint& current) {
  // The ways on: gathered in place, as a junction has only a few (a choice allocates nothing).
  SmallList<ControlPoint, 8> candidates;
  connection.ForEachPoint([&candidates](const ControlPoint& p) {
    if (p.HasNext()) candidates.Add(p);
  });
  if (candidates.Size() == 0) {
    Log::Error("CustomConnectSelector on \"" + Owner().Name() +
               "\": every point of the connection ends its spline; staying on the current one");
    return current;
  }
  if (candidates.Size() == 1) return candidates[0];
  const SceneObject* player = _player.Get();
  if (player) {
    const Vec3 playerPosition = player->Position();
    // side > 0: the road's point is to the player's right, so the player is left of the road.
    const float side = glm::dot(current.Position() - playerPosition, player->Right());
    for (size_t i = 0; i < candidates.Size(); ++i) {
      const ControlPoint& candidate = candidates[i];
      const float nextX = candidate.Next().Position().x;
      if (side > 0 ? nextX <= playerPosition.x : nextX > playerPosition.x) return candidate;
    }
  } else {
    Log::Warning("CustomConnectSelector on \"" + Owner().Name() + "\": no player assigned; choosing a branch at random");
  }
  const int pick = Engine::Current().GetRandom().Range(0, static_cast<int>(candidates.Size()));
  return candidates[static_cast<size_t>(pick)];
}

}  // namespace lv
