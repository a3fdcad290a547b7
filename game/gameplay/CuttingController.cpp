#include "game/gameplay/CuttingController.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/core/SimplePool.h"
#include "game/effects/HapticManager.h"
#include "game/level/PlayMoments.h"

namespace lv {

void CuttingController::OnEnabled() {
  for (const auto& part : parts) {
    if (part) part->_cuttingController = this;
  }
  if (_head) {
    _head->_cuttingController = this;
    _head->SetIsEnd(true);
  }
  // Enabled again later, the veil keeps the piece it already carries.
  if (_cutted) return;
  if (_pieceTemplate && warmPieces > 0) SimplePool::Preload(_pieceTemplate, _cuttedPartParent.Get(), warmPieces);
  PrepareNextPiece();
}

void CuttingController::OnDestroyed() {
  if (_pieceTemplate) SimplePool::Forget(*_pieceTemplate);
}

void CuttingController::PrepareNextPiece() {
  if (!_pieceTemplate) return;
  SceneObject& piece = *SimplePool::Spawn(_pieceTemplate, Owner().Parent());
  // Placed as a newly made one is: the piece's own scale (put back by the piece) under
  // the veil's parent, then the veil's place, so a reused piece rides exactly where a new
  // one would.
  piece.SetPositionAndRotation(Owner().Position(), Owner().Rotation());
  _cutted = piece.GetComponent<CuttedPieceBehaviour>();
  if (!_cutted) Log::Error("The veil's piece template '" + _pieceTemplate->Name() + "' has no CuttedPieceBehaviour");
}

int CuttingController::GetCurrentBridalVeilLenght() const {
  if (!_head || _head->IsEnd()) return 0;
  return _endIndex < 0 ? 0 : _endIndex;
}

void CuttingController::RaiseLengthChanged() { OnBridalVeilLenghtChanged.Raise(GetCurrentBridalVeilLenght()); }

void CuttingController::Increase() {
  if (_head && _head->IsEnd()) {
    _head->SetIsEnd(false);
    _endIndex = -1;
  }
  const int next = _endIndex + 1;
  if (next <= static_cast<int>(parts.size()) - 1) {
    if (_endIndex >= 0 && parts[_endIndex]) parts[_endIndex]->SetIsEnd(false);
    _endIndex = next;
    if (CutPart* part = parts[_endIndex].Get()) {
      part->EnablePart();
      part->SetIsEnd(true);
    }
  }
  RaiseLengthChanged();
}

void CuttingController::Cut(CutPart& part) {
  if (!_head || _head->IsEnd()) return;
  if (HapticManager* haptics = HapticManager::Instance()) haptics->Vibrate(HapticTypes::Warning);
  PlayMoments::Of(GetEngine()).VeilCut();

  int i = -1;
  for (int k = 0; k < static_cast<int>(parts.size()); ++k) {
    if (parts[k] == &part) {
      i = k;
      break;
    }
  }
  // Only a shown segment cuts: the shown ones run from the first to _endIndex, so one past
  // it (or a segment of another veil) leaves the veil as it is.
  if (i >= 0 && parts[i] && parts[i]->Active()) {
    int end = i;  // one past the last segment hidden
    for (int k = i; k < static_cast<int>(parts.size()) && parts[k] && parts[k]->Active(); ++k) {
      parts[k]->DisablePart();
      end = k + 1;
    }
    if (_cutted) {
      // The loose piece shows exactly the segments that just disappeared from the veil.
      _cutted->Owner().SetParent(_cuttedPartParent.Get());
      _cutted->Activate(i, end);
    }
    PrepareNextPiece();
    if (i == 0) {
      _head->SetIsEnd(true);
      _endIndex = -1;
    } else {
      if (parts[i - 1]) parts[i - 1]->SetIsEnd(true);
      _endIndex = i - 1;
    }
  }
  RaiseLengthChanged();
}

}  // namespace lv
