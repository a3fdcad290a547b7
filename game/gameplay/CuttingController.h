#pragma once
// CuttingController: the bride's veil, a fixed chain of segments of which a growing run
// is visible. Pick-ups show one more segment; an obstacle cuts the run at the segment it
// touched and a loose copy of the cut part drops away. The loose pieces come from a pool
// made ready when the veil starts (at its level's start), so a cut makes nothing new.
//
// Veil length: the index of the last visible segment, 0 when none or one is visible.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "game/gameplay/CutPart.h"
#include "game/gameplay/CuttedPieceBehaviour.h"

namespace lv {

class CuttingController : public Component {
 public:
  // The one riding along and the ones dropped: 60 autopilot levels drop at most 8 pieces
  // in a level (measured). A pool that runs dry makes more.
  static constexpr int kDefaultWarmPieces = 10;

  std::vector<Ref<CutPart>> parts;  // from the bride outwards
  Ref<CutPart> _head;
  TemplateRef _pieceTemplate;        // root carries a CuttedPieceBehaviour
  Ref<SceneObject> _cuttedPartParent;  // also where the pooled pieces wait
  int warmPieces = kDefaultWarmPieces;  // loose pieces made ready when the veil starts

  /// Raised with the new veil length after every growth and every cut.
  Event<CuttingController, int> OnBridalVeilLenghtChanged;

  /// Shows one more segment (nothing at full length; the event is raised anyway).
  void Increase();
  /// Cuts the veil at `part`: it and every visible segment behind it drop away. A segment
  /// not shown (or not of this veil) cuts nothing; the length is reported either way.
  void Cut(CutPart& part);
  int GetCurrentBridalVeilLenght() const;
  int GetMaxBridalVeilLenght() const { return static_cast<int>(parts.size()) - 1; }

  /// The loose piece that the next cut will drop.
  CuttedPieceBehaviour* NextPiece() const { return _cutted.Get(); }

  void OnEnabled() override;
  /// The pieces' pool goes with the veil: its template and its pieces belong to this level.
  void OnDestroyed() override;

 private:
  void PrepareNextPiece();
  void RaiseLengthChanged();

  Ref<CuttedPieceBehaviour> _cutted;
  int _endIndex = -1;
};

}  // namespace lv
