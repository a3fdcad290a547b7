#include "game/generation/CustomConnectSelector.h"

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace lv {

ControlPoint CustomConnectSelector::SelectPoint(PathFollower& /*follower*/, const SplineConnection& connection,
                                                const ControlPoint& current) {
  std::vector<ControlPoint> candidates = connection.Points();
  std::erase_if(candidates, [](const ControlPoint& p) { return !p.HasNext(); });
  if (candidates.empty()) {
    Log::Error("CustomConnectSelector on \"" + Owner().Name() +
               "\": every point of the connection ends its spline; staying on the current one");
    return current;
  }
  if (candidates.size() == 1) return candidates.front();
  const SceneObject* player = _player.Get();
  if (player) {
    const Vec3 playerPosition = player->Position();
    // side > 0: the road's point is to the player's right, so the player is left of the road.
    const float side = glm::dot(current.Position() - playerPosition, player->Right());
    for (const ControlPoint& candidate : candidates) {
      const float nextX = candidate.Next().Position().x;
      if (side > 0 ? nextX <= playerPosition.x : nextX > playerPosition.x) return candidate;
    }
  } else {
    Log::Warning("CustomConnectSelector on \"" + Owner().Name() + "\": no player assigned; choosing a branch at random");
  }
  const int pick = Engine::Current().GetRandom().Range(0, static_cast<int>(candidates.size()));
  return candidates[static_cast<size_t>(pick)];
}

}  // namespace lv
