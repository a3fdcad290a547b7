/*
 * Keeps the piece chosen for each sequence number and extends that list on demand. Each new number
 * collects candidates, rates them by how long ago they were last chosen, then picks by the given
 * rule.
 */
#include "game/generation/PieceSequence.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace lv {

const TemplateRef* PieceSequence::Find(int k) const {
  if (k < 1 || k > Count()) return nullptr;
  return &map[static_cast<size_t>(k - 1)];
}

void PieceSequence::Clear() {
  map.clear();
  occurrency.clear();
}

void PieceSequence::FillUpTo(int k, const std::vector<TemplateRef>& ordinary, const std::vector<SpecialPiece>& special,
                             Random& random, Rule rule) {
  // Starts after the last stored number, so earlier choices never change and a `k` already covered
  // does nothing.
  for (int number = Count() + 1; number <= k; ++number) {
    candidates_.clear();
    for (const SpecialPiece& piece : special) {
      if (piece.IsDueAt(number)) candidates_.push_back({piece.Template, 0, 0});
    }
    if (candidates_.empty()) {
      for (const TemplateRef& piece : ordinary) candidates_.push_back({piece, 0, 0});
    }
    if (candidates_.empty()) {
      throw std::out_of_range("no piece to choose at sequence number " + std::to_string(number) +
                              ": the piece list is empty and no special piece is due");
    }
    for (size_t i = 0; i < candidates_.size(); ++i) {
      PieceWithDistance& c = candidates_[i];
      c.Index = static_cast<int>(i);
      auto last = c.Template ? occurrency.find(c.Template.get()) : occurrency.end();
      // A piece last chosen at number 3 has distance 4 at number 7. Recorded numbers are always
      // smaller than `number`, so 0 only means not chosen yet.
      c.Distance = last == occurrency.end() ? 0 : number - last->second;
    }

    const int n = static_cast<int>(candidates_.size());
    size_t chosen = 0;
    if (rule == Rule::Pieces) {
      std::stable_sort(candidates_.begin(), candidates_.end(),
                       [](const PieceWithDistance& a, const PieceWithDistance& b) { return a.Distance > b.Distance; });
      if (candidates_.back().Distance != 0) {
        // All were used: draws from the older half, rounded up, so 5 candidates give index 0 to 2.
        chosen = static_cast<size_t>(random.Range(0, (n + 1) / 2));
      } else {
        const int unused = static_cast<int>(std::count_if(candidates_.begin(), candidates_.end(),
                                                          [](const PieceWithDistance& c) { return c.Distance == 0; }));
        // Unused pieces sort last: with 2 unused of 5, the draw gives index 3 or 4.
        chosen = static_cast<size_t>(n - unused + random.Range(0, unused));
      }
    } else {
      // Ties go by descending index, which puts the first unused level of the list at the very
      // end, where n - 1 picks it without a draw.
      std::sort(candidates_.begin(), candidates_.end(), [](const PieceWithDistance& a, const PieceWithDistance& b) {
        return a.Distance != b.Distance ? a.Distance > b.Distance : a.Index > b.Index;
      });
      if (candidates_.back().Distance != 0) {
        // Rounded down here: 5 candidates give index 0 or 1, and a single one is taken without a
        // draw.
        const int half = n / 2;
        chosen = half == 0 ? 0 : static_cast<size_t>(random.Range(0, half));
      } else {
        chosen = static_cast<size_t>(n - 1);
      }
    }

    const TemplateRef& choice = candidates_[chosen].Template;
    if (choice) occurrency[choice.get()] = number;
    map.push_back(choice);
  }
}

}  // namespace lv
