#pragma once
// ParticleSprite: the round soft spot every spark particle is drawn with, made in memory
// when the renderer starts (no asset to ship or load): white, opaque in its middle and
// fading smoothly to nothing at its rim, so particles tint it with their own colour.

#include "engine/gfx/Image.h"

namespace lv {

/// A `size` × `size` spot (size at least 2).
Image MakeParticleSprite(int size = 64);

}  // namespace lv
