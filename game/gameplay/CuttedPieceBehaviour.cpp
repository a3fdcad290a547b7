#include "game/gameplay/CuttedPieceBehaviour.h"

#include "engine/physics/ContactShape.h"

namespace lv {

namespace {

template <class Visit>
void ForEachOutlineShape(const RigidBody& body, Visit visit) {
  for (const auto& component : body.Owner().Components()) {
    if (auto* shape = dynamic_cast<ContactShape*>(component.get())) visit(*shape);
  }
}

// The outline of the piece: off while it rides along, since it spans the whole veil, the
// bride and the road under them, and the physics world would test it against all of them
// every step for contacts nobody listens to.
void EnableOutline(const RigidBody& body, bool enabled) {
  ForEachOutlineShape(body, [enabled](ContactShape& shape) { shape.SetEnabled(enabled); });
}

}  // namespace

void CuttedPieceBehaviour::OnCreate() {
  madeScale_ = Owner().LocalScale();
  // The outline first joins the world at a cut: made ready now, so that the cut's frame
  // makes nothing for it.
  if (_pieceBody) ForEachOutlineShape(*_pieceBody, [](ContactShape& shape) { shape.Prepare(); });
  Ride();
}

void CuttedPieceBehaviour::RideAgain() {
  for (const auto& part : _parts) {
    if (part) part->SetActive(false);
  }
  Owner().SetLocalScale(madeScale_);
  if (_pieceBody) {
    // This one may have fallen; a new one starts still.
    _pieceBody->SetVelocity(Vec3(0));
    _pieceBody->SetAngularVelocity(Vec3(0));
  }
  Ride();
}

void CuttedPieceBehaviour::Ride() {
  if (!_pieceBody) return;
  _pieceBody->SetKinematic(true);
  EnableOutline(*_pieceBody, false);
}

void CuttedPieceBehaviour::Activate(int start, int end) {
  const int count = static_cast<int>(_parts.size());
  for (int k = start < 0 ? 0 : start; k < end && k < count; ++k) {
    if (_parts[k]) _parts[k]->SetActive(true);
  }
  if (!_pieceBody) return;
  EnableOutline(*_pieceBody, true);
  _pieceBody->SetKinematic(false);
}

}  // namespace lv
