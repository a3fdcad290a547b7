#include "game/gameplay/PikupClosePart.h"

namespace lv {

void PikupClosePart::OnEnabled() { StartRoutine(Spin()); }

void PikupClosePart::OnDisabled() { StopAllRoutines(); }

Routine PikupClosePart::Spin() {
  for (;;) {
    Owner().SetLocalEulerAngles(Owner().LocalEulerAngles() + _rotatePerFrame);
    co_await NextFrame();
  }
}

void PikupClosePart::Disable() {
  if (_particle) _particle->Play();
  if (_contactShape) _contactShape->SetEnabled(false);
  if (_model) _model->SetActive(false);
  for (const auto& model : _models) {
    if (model) model->SetActive(false);
  }
  StopAllRoutines();
}

}  // namespace lv
