#pragma once
// PikupClosePart: a pick-up on the road. It spins while it waits; when the bride takes it,
// its particles play, its models hide and its shape stops colliding, so it counts once.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/ContactShape.h"
#include "engine/render/ParticleSystem.h"

namespace lv {

class PikupClosePart : public Component {
 public:
  Vec3 _rotatePerFrame{0, 3, 0};  // degrees per frame of idle spin
  int _bouns = 1;                 // score bonus
  Ref<SceneObject> _model;
  std::vector<Ref<SceneObject>> _models;  // further models hidden on pick-up
  Ref<ContactShape> _contactShape;
  Ref<ParticleSystem> _particle;

  int Bouns() const { return _bouns; }

  /// Plays the particles, stops colliding, hides the models and stops the spin.
  void Disable();

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  Routine Spin();
};

}  // namespace lv
