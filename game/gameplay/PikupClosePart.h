#pragma once
// PikupClosePart: a pick-up on the road. Its models spin while it waits (the models turn,
// not the object that holds the trigger, so the physics world never sees the spin, and
// only while the camera is near enough to see it: further off it waits with PickUpReach,
// which hands it back when the camera comes near); when the bride takes it, its particles
// play, its models hide and its shape stops colliding, so it counts once.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/ContactShape.h"
#include "engine/render/ParticleSystem.h"
#include "game/gameplay/PickUpReach.h"

namespace lv {

class PikupClosePart : public Component {
 public:
  Vec3 _rotatePerFrame{0, 3, 0};  // degrees per frame of idle spin, about the pick-up's axes
  int _bouns = 1;                 // score bonus
  Ref<SceneObject> _model;                // a child of the pick-up
  std::vector<Ref<SceneObject>> _models;  // further models (children) hidden on pick-up
  Ref<ContactShape> _contactShape;
  Ref<ParticleSystem> _particle;

  int Bouns() const { return _bouns; }

  /// Plays the particles, stops colliding, hides the models and stops the spin.
  void Disable();

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  friend class PickUpReach;

  struct Resting {
    Ref<SceneObject> model;
    Vec3 position;
    Quat rotation;
  };

  Routine Spin();
  void Turn(int frames);
  /// The camera came within reach: the spin goes on where it would have got to.
  void OnReach();

  std::vector<Resting> resting_;  // the models' unspun placements
  int64_t spinStart_ = 0;         // the frame the spin counts from
  PickUpReach::Filing reach_;
};

}  // namespace lv
