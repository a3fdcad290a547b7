#pragma once
// Vec3Generative: a vector constant, or a draw of x, then y, then z, each between the
// matching components of ConstantMin and ConstantMax. Settings share one instance (hold it
// by shared_ptr) rather than copying it.

#include "engine/core/Math.h"
#include "game/generation/Generative.h"

namespace lv {

class Vec3Generative : public Generative<Vec3> {
 public:
  using Generative::Generative;
  Vec3Generative(const Vec3Generative&) = delete;
  Vec3Generative& operator=(const Vec3Generative&) = delete;

 protected:
  Vec3 Draw(Vec3 min, Vec3 max) const override;
};

}  // namespace lv
