#pragma once
// Autopilot: plays the game through the same input path as a player — a tap to start,
// one held finger dragged sideways to steer, a tap on the result screen's button — with
// AutopilotPolicy choosing where across the road to go. It reads the scene only to see
// (the bride, the road, what lies on it); it never moves anything itself.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/autopilot/AutopilotPolicy.h"

namespace lv {

class ContactShape;
class PikupClosePart;
class PlayerTargetBehaviour;
class Spline;
class UIButton;

class Autopilot : public Component {
 public:
  static constexpr int kFinger = 7;  ///< the finger id the autopilot touches with

  AutopilotPolicy policy;
  float maxDragPerFrame = 40;   ///< screen pixels the finger moves in one frame
  float readDelay = 0.6f;       ///< seconds a screen is left before it is tapped, as a player would
  float roadWidth = 5;          ///< world units across the road

  /// Which branch to take where the road forks: the one with more pick-ups, or a side.
  enum class Branch { Richer, Left, Right };
  Branch branch = Branch::Richer;
  float forkLookAhead = 12;     ///< world units before a fork from which she holds to its side

  void OnFrame() override;
  void OnDisabled() override;

 private:
  enum class Phase { Waiting, Steering };

  void Steer(PlayerTargetBehaviour& target);
  void Survey(Spline& spline);
  // The side (-1 left, +1 right) of the branch to take where `spline` forks at its end; 0
  // where it does not.
  float ForkSide(Spline& spline) const;
  void TapButton(UIButton& button);
  void LetGo();
  Vec2 ScreenSize() const;

  Phase phase_ = Phase::Waiting;
  float waited_ = 0;
  bool fingerDown_ = false;
  Vec2 finger_{0};
  Ref<PlayerTargetBehaviour> target_;
  Ref<Spline> surveyed_;
  PreparedRoad road_;              // what lies on the surveyed spline
  // The survey's lists, kept for the next road: a fork's survey then makes nothing new.
  std::vector<PikupClosePart*> pickups_;
  std::vector<ContactShape*> shapes_;
  std::vector<RoadThing> surveyedThings_;
  float forkSide_ = 0;             // of the surveyed spline
  float targetRelative_ = 0;       // where on the road the target was last seen
  // World units the target moved per screen pixel of drag, learnt while steering.
  float unitsPerPixel_ = 0;
  float lastAcross_ = 0;
  float lastDrag_ = 0;
};

}  // namespace lv
