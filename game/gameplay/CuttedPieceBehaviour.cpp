#include "game/gameplay/CuttedPieceBehaviour.h"

#include "engine/physics/ContactShape.h"

namespace lv {

namespace {

// The outline of the piece: off while it rides along, since it spans the whole veil, the
// bride and the road under them, and the physics world would test it against all of them
// every step for contacts nobody listens to.
void EnableOutline(const RigidBody& body, bool enabled) {
  std::vector<ContactShape*> shapes;
  body.Owner().GetComponents(shapes);
  for (ContactShape* shape : shapes) shape->SetEnabled(enabled);
}

}  // namespace

void CuttedPieceBehaviour::OnCreate() {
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
