#include "game/gameplay/FlightCamera.h"

namespace lv {

// Made with the camera rather than at the first flight, so that taking off makes nothing.
void FlightCamera::OnCreate() { MakeAim(); }

void FlightCamera::MakeAim() {
  if (!aim_) aim_ = &Owner().CreateChild("Aim");
}

void FlightCamera::Follow(SceneObject& subject, SceneObject& heading) {
  subject_ = &subject;
  heading_ = &heading;
  MakeAim();  // again if someone destroyed it
  following_ = true;
  Place();
  if (_camera) {
    _camera->SetLookAt(aim_.Get());
    _camera->SetPriority(kFollowingPriority);
  }
}

void FlightCamera::Release() {
  following_ = false;
  if (_camera) _camera->SetPriority(kRestingPriority);
}

void FlightCamera::Place() {
  if (!subject_ || !heading_) return;
  // Only the heading's turn about the vertical counts, so a sloped road does not tip it.
  Vec3 forward = heading_->Rotation() * Vec3(0, 0, 1);
  forward.y = 0;
  forward = glm::length(forward) > 1e-4f ? glm::normalize(forward) : Vec3(0, 0, 1);
  const Vec3 at = subject_->Position();
  Owner().SetPosition(at - forward * distance + Vec3(0, height, 0));
  aim_->SetPosition(at + Vec3(0, aimHeight, 0));  // a child: placed after its parent
}

void FlightCamera::OnAfterFrame() {
  if (following_) Place();
}

}  // namespace lv
