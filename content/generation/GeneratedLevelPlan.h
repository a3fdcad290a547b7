#pragma once
// GeneratedLevelPlan: sits on a generated level piece and, before its pipeline lays the
// road, turns the level's number into what it gets (PlanLevel): how many pieces, which of
// them carry obstacles or holes, how close the items stand and how fast she runs. The
// provider is handed the pieces open at that level, spaced for it: rest pieces as its
// ordinary pieces, the hazard pieces as special pieces due at the planned places, and a
// first piece that turns with the level number, so that two levels in a row never share
// their piece sequence.

#include <memory>

#include "content/generation/GeneratedLevels.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace lv {

class PlayerTargetBehaviour;

class GeneratedLevelPlan : public Component {
 public:
  std::shared_ptr<const GeneratedLevelsData> data;
  int extraPieces = 0;

  /// The plan made for this level (empty until the first frame).
  const LevelPlan& Plan() const { return plan_; }
  /// The level's own speed replaces the tuned one when `steering` starts running: called
  /// once the bride stands, so it comes after her own start.
  void Pace(PlayerTargetBehaviour& steering);

  void OnFirstFrame() override;
  void OnDisabled() override;

 private:
  void OnLevelStart();

  LevelPlan plan_;
  Ref<PlayerTargetBehaviour> steering_;
  bool subscribed_ = false;
};

}  // namespace lv
