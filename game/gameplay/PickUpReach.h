#pragma once
// PickUpReach: the pick-ups too far from the camera to be worth turning, filed by the patch
// of ground they stand on. Once a frame, after the cameras have moved, it hands back to
// their spin those the camera has come within reach of, so a far pick-up costs nothing a
// frame however long the level is. It watches the placement of what it holds, so a pick-up
// carried elsewhere (its road piece laid after it was built) is filed again where it went.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Subscription.h"

namespace lv {

class CameraBrain;
class PikupClosePart;

class PickUpReach : public EngineService, PlacementObserver {
 public:
  /// Beyond this distance from the camera a pick-up is a few pixels: it is not turned.
  static constexpr float kDistance = 60;

  explicit PickUpReach(Engine& engine);
  ~PickUpReach();
  PickUpReach(const PickUpReach&) = delete;
  PickUpReach& operator=(const PickUpReach&) = delete;

  /// Whether something standing at `at` is near enough the main camera to be turned; with
  /// no camera everything is.
  bool InReach(const Vec3& at);

  /// Holds `pickUp` until the camera comes within reach of it; then its OnReach runs.
  void File(PikupClosePart& pickUp);
  /// Lets go of `pickUp` if held; it will not be handed back.
  void Withdraw(PikupClosePart& pickUp);
  bool Holds(const PikupClosePart& pickUp) const;
  int Count() const { return count_; }

  /// Hands back the pick-ups now within reach (the frame does it after the cameras moved).
  void Update();

  /// Where a pick-up is filed; kept on the pick-up so that letting go finds it at once.
  class Filing {
    friend class PickUpReach;
    int64_t patch = 0;
    bool filed = false;
  };

 private:
  struct Held {
    Ref<PikupClosePart> pickUp;
    Vec3 at;
  };

  void OnPlacementChanged(SceneObject& object) override;
  const Vec3* CameraPosition();
  static int64_t PatchOf(const Vec3& at);
  void Add(PikupClosePart& pickUp, const Vec3& at);
  void Remove(PikupClosePart& pickUp);
  void Refile(SceneObject& object);
  void Watch(SceneObject& object, bool watch);

  Engine& engine_;
  Subscription stage_;
  const CameraBrain* brain_ = nullptr;  // an engine's services stay while it lives
  Vec3 camera_{0};
  std::unordered_map<int64_t, std::vector<Held>> patches_;
  std::vector<Ref<SceneObject>> moved_;      // held pick-ups' objects that may have moved
  std::vector<Ref<PikupClosePart>> woken_;  // the update's list, kept so that it allocates nothing
  int count_ = 0;
};

}  // namespace lv
