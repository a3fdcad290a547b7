#include "game/autopilot/Autopilot.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/SmallList.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxShape.h"
#include "engine/physics/ContactShape.h"
#include "engine/spline/PathFollower.h"
#include "engine/spline/Spline.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIGroup.h"
#include "engine/ui/UIRect.h"
#include "game/core/GameSettingsProvider.h"
#include "game/core/GameSettings.h"
#include "game/gameplay/PikupClosePart.h"
#include "game/gameplay/PlayerTargetBehaviour.h"
#include "game/level/LevelManager.h"

namespace lv {
namespace {

constexpr float kForkOffset = 1.2f;  // world units to the side held before a fork

// Road coordinates of a world point on the curve at relative position `t`: distance along
// the spline and signed offset to its right (the right of a heading is its forward turned
// a quarter towards +x).
std::pair<float, float> RoadCoordinates(const Spline& spline, const Vec3& world, float t) {
  const Vec3 centre = spline.PositionAt(t);
  const Vec3 forward = spline.TangentAt(t);
  const Vec3 right = glm::normalize(Vec3{forward.z, 0, -forward.x} + Vec3{1e-6f, 0, 0});
  return {t * spline.Length(), glm::dot(world - centre, right)};
}

// Where along the road a thing lies, for the survey of a whole level: the nearest control
// point first, then the curve near it, so a long road costs per thing only its points.
std::pair<float, float> RoadCoordinates(const Spline& spline, const Vec3& world) {
  int nearest = 0;
  float bestSq = INFINITY;
  for (int i = 0; i < spline.PointCount(); ++i) {
    const Vec3 d = spline.PointPosition(i) - world;
    if (const float dSq = glm::dot(d, d); dSq < bestSq) {
      bestSq = dSq;
      nearest = i;
    }
  }
  const float near = spline.PointCount() > 0 ? spline.PointRelativePosition(nearest) : 0;
  return RoadCoordinates(spline, world, spline.NearestRelativePosition(world, near));
}

// The extent across the road of a shape: a box's width, else its object's scale.
float AcrossWidth(const ContactShape& shape) {
  const Vec3 scale = shape.Owner().LossyScale();
  const auto* box = dynamic_cast<const BoxShape*>(&shape);
  const float width = box ? box->Size().x * std::abs(scale.x) : std::abs(scale.x);
  return std::max(width, 0.5f);
}

}  // namespace

Vec2 Autopilot::ScreenSize() const {
  const Input& input = Input::Of(GetEngine());
  return {static_cast<float>(std::max(1, input.ScreenWidth())), static_cast<float>(std::max(1, input.ScreenHeight()))};
}

void Autopilot::OnDisabled() { LetGo(); }

void Autopilot::LetGo() {
  if (fingerDown_) Input::Of(GetEngine()).ReleaseTouch(kFinger, finger_);
  fingerDown_ = false;
}

void Autopilot::TapButton(UIButton& button) {
  const UIRect* rect = button.Owner().GetComponent<UIRect>();
  if (!rect) return;
  const Vec2 centre = rect->GetScreenRect().Center();
  Input& input = Input::Of(GetEngine());
  input.PressTouch(kFinger, centre);
  input.ReleaseTouch(kFinger, centre);
}

void Autopilot::OnFrame() {
  LevelManager* level = LevelManager::Instance();
  if (!level) return;
  const float dt = GetEngine().GetTime().UnscaledDeltaTime();

  switch (level->LevelState()) {
    case LevelStateType::NotPlaying: {
      LetGo();
      phase_ = Phase::Waiting;
      // The ready screen waits for the first touch anywhere.
      if ((waited_ += dt) < readDelay) return;
      waited_ = 0;
      const Vec2 centre = ScreenSize() * 0.5f;
      Input& input = Input::Of(GetEngine());
      input.PressTouch(kFinger, centre);
      input.ReleaseTouch(kFinger, centre);
      return;
    }
    case LevelStateType::Playing: {
      waited_ = 0;
      // Each level brings its own bride: look her up once per level, not every frame.
      if (!target_) target_ = GetEngine().FindObjectOfType<PlayerTargetBehaviour>();
      if (target_) Steer(*target_);
      return;
    }
    case LevelStateType::Won:
    case LevelStateType::Lost: {
      LetGo();
      if ((waited_ += dt) < readDelay) return;
      for (UIButton* button : GetEngine().FindObjectsOfType<UIButton>()) {
        if (button->interactable && UIGroup::AllowsInput(button->Owner())) {
          waited_ = 0;
          TapButton(*button);
          return;
        }
      }
      return;
    }
    case LevelStateType::Paused:
      LetGo();
      return;
  }
}

void Autopilot::Survey(Spline& spline) {
  surveyed_ = &spline;
  GetEngine().FindObjectsOfType(pickups_);
  GetEngine().FindObjectsOfType(shapes_);
  forkSide_ = ForkSide(spline);
  unitsPerPixel_ = 0;
  std::vector<RoadThing>& things = surveyedThings_;
  things.clear();
  for (PikupClosePart* pickup : pickups_) {
    auto [along, across] = RoadCoordinates(spline, pickup->Owner().Position());
    things.push_back({RoadThing::Kind::Pickup, along, across, 0.5f, 1});
  }
  const GameSettings* settings = GameSettingsProvider::GetSettings<GameSettings>();
  const std::string hole = settings ? settings->HoleTag : "Hole";
  for (ContactShape* shape : shapes_) {
    const SceneObject& object = shape->Owner();
    RoadThing::Kind kind;
    if (object.CompareTag("Obstacle"))
      kind = RoadThing::Kind::Obstacle;
    else if (object.CompareTag(hole))
      kind = RoadThing::Kind::Hole;
    else
      continue;
    auto [along, across] = RoadCoordinates(spline, object.Position());
    things.push_back({kind, along, across, AcrossWidth(*shape), 0});
  }
  road_.Prepare(policy, roadWidth, things);
  const PlayerTargetBehaviour* target = target_.Get();
  const SceneObject* point = target ? target->TargetPoint() : nullptr;
  targetRelative_ = point ? spline.NearestRelativePosition(point->Position()) : 0;
}

float Autopilot::ForkSide(Spline& spline) const {
  const int last = spline.PointCount() - 1;
  const SplineConnection* junction = spline.ConnectionAt(last);
  if (!junction) return 0;
  SmallList<ControlPoint, 4> ways;
  junction->ForEachPoint([&](const ControlPoint& p) {
    if (p.HasNext()) ways.Add(p);
  });
  if (ways.Size() < 2) return 0;
  const Vec3 end = spline.PointPosition(last);
  const Vec3 forward = spline.TangentAt(1);
  const Vec3 right = glm::normalize(Vec3{forward.z, 0, -forward.x} + Vec3{1e-6f, 0, 0});
  const auto sideOf = [&](const ControlPoint& way) { return glm::dot(way.Next().Position() - end, right); };
  const auto pickupsOn = [&](const ControlPoint& way) {
    const Spline& road = *way.spline.Get();
    int count = 0;
    for (PikupClosePart* pickup : pickups_) {
      const Vec3 at = pickup->Owner().Position();
      if (glm::distance(road.NearestPoint(at), at) < roadWidth / 2) ++count;
    }
    return count;
  };
  const ControlPoint* chosen = &ways[0];
  for (std::size_t i = 0; i < ways.Size(); ++i) {
    const ControlPoint& way = ways[i];
    const bool better = branch == Branch::Left    ? sideOf(way) < sideOf(*chosen)
                        : branch == Branch::Right ? sideOf(way) > sideOf(*chosen)
                                                  : pickupsOn(way) > pickupsOn(*chosen);
    if (better) chosen = &way;
  }
  return sideOf(*chosen) < 0 ? -1.0f : 1.0f;
}

void Autopilot::Steer(PlayerTargetBehaviour& target) {
  PathFollower* follower = target.SplineController();
  SceneObject* point = target.TargetPoint();
  Spline* spline = follower ? follower->GetSpline() : nullptr;
  if (!spline || !point) return;
  if (surveyed_.Get() != spline || road_.RoadWidth() != roadWidth) Survey(*spline);

  // She moves a little each frame: her nearest road point is looked for near the last one.
  const Vec3 at = point->Position();
  targetRelative_ = spline->NearestRelativePosition(at, targetRelative_);
  auto [along, across] = RoadCoordinates(*spline, at, targetRelative_);
  // Collecting looks only at the stretch around her; seeking holes at the whole road.
  size_t first = 0, end = road_.Things().size();
  if (policy.goal == AutopilotPolicy::Goal::Collect) {
    first = road_.FirstFrom(along - std::max(policy.behind, 0.5f));
    end = std::max(first, road_.FirstFrom(std::nextafter(along + policy.lookAhead, INFINITY)));
  }
  float goal = policy.Choose(along, across, road_, first, end);
  // Before a fork she holds to the side of the branch she means to take: the junction
  // sends her the way she has steered.
  if (forkSide_ != 0 && along > spline->Length() - forkLookAhead)
    goal = forkSide_ * std::min(kForkOffset, roadWidth / 2 - policy.edgeMargin);

  const Vec2 screen = ScreenSize();
  Input& input = Input::Of(GetEngine());
  if (!fingerDown_) {
    finger_ = screen * Vec2{0.5f, 0.3f};
    input.PressTouch(kFinger, finger_);
    fingerDown_ = true;
    lastDrag_ = 0;
    lastAcross_ = across;
    return;
  }
  // Learn how far the target goes per pixel from the previous frame's drag.
  if (std::abs(lastDrag_) > 2) {
    const float seen = (across - lastAcross_) / lastDrag_;
    // A frame where something else moved the target too (a flight's landing, a change of
    // road piece) would teach a wrong gain, and a gain learnt too small turns the next small
    // correction into a full-width lurch: such readings are not learnt from.
    const bool plausible = unitsPerPixel_ <= 0 || (seen > 0.5f * unitsPerPixel_ && seen < 2 * unitsPerPixel_);
    if (seen > 0 && plausible) unitsPerPixel_ = unitsPerPixel_ > 0 ? 0.7f * unitsPerPixel_ + 0.3f * seen : seen;
  }
  const float perPixel = unitsPerPixel_ > 0 ? unitsPerPixel_ : 0.01f;
  float drag = std::clamp((goal - across) / perPixel * 0.6f, -maxDragPerFrame, maxDragPerFrame);
  if (std::abs(goal - across) < 0.05f) drag = 0;
  // Keep the finger on the screen: lift it and put it down again in the middle.
  if (finger_.x + drag < 10 || finger_.x + drag > screen.x - 10) {
    LetGo();
    return;
  }
  lastAcross_ = across;
  lastDrag_ = drag;
  if (drag == 0) return;
  finger_.x += drag;
  input.MoveTouch(kFinger, finger_);
}

}  // namespace lv
