#pragma once
// Layer-mask tests: a layer mask is a 32-bit set of the physics layers 0..31.

#include <cstdint>

#include "engine/core/SceneObject.h"

namespace lv::LayerMaskExtensions {

/// Whether bit (layer mod 32) of the mask is set; negative layers wrap the same way.
inline bool Contains(uint32_t mask, int layer) { return (mask >> (static_cast<unsigned>(layer) & 31u)) & 1u; }
inline bool Contains(uint32_t mask, const SceneObject& object) { return Contains(mask, object.Layer()); }
inline bool Contains(uint32_t mask, const Component& component) { return Contains(mask, component.Owner()); }
/// Whether the masks share at least one layer.
inline bool ContainsAny(uint32_t mask, uint32_t other) { return (mask & other) != 0; }

}  // namespace lv::LayerMaskExtensions
