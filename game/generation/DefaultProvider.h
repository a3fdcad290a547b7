#pragma once
// DefaultProvider: picks the next piece from an authored list, with special pieces at fixed
// sequence numbers, never repeating a piece while an unused one remains and otherwise
// preferring the ones used longest ago. Its choices come from a random sequence of its own,
// restarted at every level change; with KeepSameLevels it is seeded from the level number,
// so a level gets the same pieces every time it is played.

#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Subscription.h"
#include "game/generation/PieceSequence.h"
#include "game/generation/SceneObjectProvider.h"
#include "game/generation/SpecialPiece.h"

namespace lv {

class LevelManager;

class DefaultProvider : public SceneObjectProvider {
 public:
  class Selector : public SceneObjectSelector {
   public:
    /// Stores the provider, restarts the sequence and restarts it again at every level change.
    void Initialize(SceneObjectProvider& provider) override;
    /// Forgets the choices and reseeds (from the clock, or the level with KeepSameLevels);
    /// pieceNumber stays.
    void Init();
    /// The piece for pieceNumber; then pieceNumber advances.
    TemplateRef Select() override;
    /// Back to the first piece of the same sequence.
    void Reset() override { pieceNumber = 1; }

    Random::State randomState{};
    int pieceNumber = 1;  ///< sequence number of the next piece to hand out

   private:
    DefaultProvider* Owner() const;
    Ref<LevelManager> levelManager_;  // whose OnLevelChange restarts the sequence
    // The level manager outlives many providers: the handler goes with the selector.
    Subscription levelChange_;
  };

  /// Creates a fresh selector (pieceNumber 1) and initialises it with this provider.
  void Initialize() override;

  std::vector<TemplateRef> pieces;           ///< the ordinary pieces
  std::vector<SpecialPiece> specialPieces;
  bool KeepSameLevels = false;               ///< seed from the level number instead of the clock
  PieceSequence sequence;                    ///< the choices so far (map, occurrency)
};

}  // namespace lv
