#pragma once
// SpecialPiece: an authored piece (or level) that is due at fixed sequence numbers instead
// of the ordinary choice: first at From, then every Repeat after it (Repeat 0: only once).

#include "engine/core/Template.h"

namespace lv {

struct SpecialPiece {
  TemplateRef Template;
  int From = 1;    ///< first sequence number (1-based) at which it is due
  int Repeat = 0;  ///< period after From; 0 means only at From

  bool IsDueAt(int k) const {
    if (k < From) return false;
    return Repeat == 0 ? k == From : (k - From) % Repeat == 0;
  }
};

}  // namespace lv
