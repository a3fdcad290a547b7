#include "game/gameplay/CuttedPieceBehaviour.h"

namespace lv {

void CuttedPieceBehaviour::OnCreate() {
  if (_pieceBody) _pieceBody->SetKinematic(true);
}

void CuttedPieceBehaviour::Activate(int start, int end) {
  const int count = static_cast<int>(_parts.size());
  for (int k = start < 0 ? 0 : start; k < end && k < count; ++k) {
    if (_parts[k]) _parts[k]->SetActive(true);
  }
  if (_pieceBody) _pieceBody->SetKinematic(false);
}

}  // namespace lv
