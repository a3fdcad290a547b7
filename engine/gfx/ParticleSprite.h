#pragma once
// ParticleSprite: the round soft spot every spark particle is drawn with, made in memory
// when the renderer starts (no asset to ship or load): white, opaque in its middle and
// fading smoothly to nothing at its rim, so particles tint it with their own colour.

#include <vector>

#include "engine/gfx/Image.h"

namespace lv {

/// A `size` × `size` spot (size at least 2).
Image MakeParticleSprite(int size = 64);

/// The spot and each smaller mip level down to 1 × 1, each the 2 × 2 average of the one
/// before. Made here rather than by the driver: a software driver compiles a shader to
/// make mip levels, which cost more start-up time than everything else the renderer does.
std::vector<Image> MakeParticleSpriteLevels(int size = 64);

}  // namespace lv
