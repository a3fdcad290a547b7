/*
 * Lays an 18-unit slab with two raised kerbs backward from the start of the first road. The slab
 * follows the road's opening direction flattened to the horizontal, so it stays level even where
 * the road sets off on a slope.
 */
#include "content/game/StartApron.h"

#include "content/characters/CharacterKit.h"
#include "engine/core/SceneObject.h"
#include "engine/spline/Spline.h"

namespace lv {

namespace {

constexpr float kApronLength = 18;  // beyond the game camera's reach behind her
constexpr float kApronDepth = 0.1f;
constexpr float kKerbWidth = 0.3f;
constexpr float kKerbRise = 0.06f;

}  // namespace

void AddStartApron(SceneObject& parent, const Spline& firstRoad, float width) {
  if (firstRoad.Length() <= 0) return;
  Vec3 forward = firstRoad.TangentAt(0);
  forward.y = 0;
  // A road that sets off straight up or down leaves no horizontal direction, and normalising it
  // would divide by almost zero.
  if (glm::length(forward) < 1e-4f) return;
  forward = glm::normalize(forward);
  const Vec3 start = firstRoad.PositionAt(0);
  SceneObject& apron = parent.CreateChild("Apron");
  // Half the length back brings the front edge to the start; 0.06 down leaves the top 0.01 below
  // the road, so the surfaces never coincide.
  apron.SetPositionAndRotation(start - forward * (kApronLength * 0.5f) - Vec3(0, kApronDepth * 0.5f + 0.01f, 0),
                               math::LookRotation(forward, math::Up));
  kit::AddShape(apron, "Apron", PrimitiveType::Box, Color::White(), Vec3(0), Vec3(width, kApronDepth, kApronLength));
  // Kerbs along both sides, so the road's own kerbs run on behind the start.
  for (float side : {-1.0f, 1.0f})
    kit::AddShape(apron, "Edges", PrimitiveType::Box, Color::White(), Vec3(side * (width - kKerbWidth) * 0.5f, kKerbRise, 0),
                  Vec3(kKerbWidth, kApronDepth, kApronLength));
}

}  // namespace lv
