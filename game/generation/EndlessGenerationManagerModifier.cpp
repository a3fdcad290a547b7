#include "game/generation/EndlessGenerationManagerModifier.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/generation/GenerationGuard.h"

namespace lv {

void EndlessGenerationManagerModifier::SetDistance(float value) {
  // NaN would stop every comparison; it reads as no distance at all.
  _distance = value != value ? 0.0f : std::clamp(value, 0.0f, _MAX_REASONABLE_DISTANCE);
}

void EndlessGenerationManagerModifier::OnFrame() {
  IGenerationManager* manager = generationManager();
  const std::optional<Vec3> target = DistanceReference::Position();
  if (!manager || !target) return;
  for (int made = 0; made < _MAX_PIECES_PER_FRAME; ++made) {
    SceneObject* end = manager->EndPoint();
    if (!end) return;
    const Vec3 before = end->Position();
    if (glm::distance(before, *target) >= _distance) return;
    if (!RunGuarded(*this, "endless generation", [manager] { manager->Generate(); })) return;
    SceneObject* next = manager->EndPoint();
    if (!next || next->Position() == before) {
      // Pieces that do not move the end point would never reach the distance.
      if (!warnedStalled_) {
        Log::Write(LogLevel::Warning, "endless generation stalled: a generated piece did not move the end point",
                   Owner().Name());
        warnedStalled_ = true;
      }
      return;
    }
  }
}

}  // namespace lv
