#pragma once
// PieceSequence: the choices made so far for a sequence of pieces (or levels), filled in
// order. At each sequence number the candidates are the special pieces due there or else
// the ordinary pieces; a piece not chosen yet comes before a repeat, and repeats come
// from the half of the candidates chosen longest ago.

#include <unordered_map>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Template.h"
#include "game/generation/SpecialPiece.h"

namespace lv {

/// A candidate while choosing: its position in the candidate list and how many sequence
/// numbers ago it was last chosen (0 if never).
struct PieceWithDistance {
  TemplateRef Template;
  int Index = 0;
  int Distance = 0;
};

class PieceSequence {
 public:
  /// How a choice is made among the candidates.
  enum class Rule {
    /// Pieces: never-chosen ones first, at random among them; otherwise at random among
    /// the ceil(n/2) chosen longest ago.
    Pieces,
    /// Levels: the never-chosen one first in list order; otherwise at random among the
    /// floor(n/2) chosen longest ago (the oldest one when that is 0).
    Levels,
  };

  /// The choice recorded for sequence number `k` (1-based), or null.
  const TemplateRef* Find(int k) const;
  /// Number of sequence numbers chosen so far (always 1..Count()).
  int Count() const { return static_cast<int>(map.size()); }
  void Clear();
  /// Chooses, in order, every sequence number from Count() + 1 to `k`, drawing from `random`.
  /// Throws std::out_of_range when a sequence number has no candidate at all.
  void FillUpTo(int k, const std::vector<TemplateRef>& ordinary, const std::vector<SpecialPiece>& special,
                Random& random, Rule rule);

  std::vector<TemplateRef> map;             ///< map[k - 1]: the choice for sequence number k
  /// Template -> sequence number last chosen. By the template object: two templates of one
  /// name are two candidates. `map` holds every chosen template, so no key outlives its own.
  std::unordered_map<const Template*, int> occurrency;

 private:
  std::vector<PieceWithDistance> candidates_;  // reused between choices
};

}  // namespace lv
