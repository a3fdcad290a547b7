#pragma once
// The stored form of a gradient, kept apart from Gradient so that the many users of
// gradients do not compile the JSON library: {"mode": 0|1, "colorKeys":
// [{"r","g","b","time"}...], "alphaKeys": [{"alpha","time"}...]}.

#include <optional>

#include "engine/core/Json.h"
#include "engine/curve/Gradient.h"

namespace lv {

Json ToJson(const Gradient& gradient);
/// Reads the stored form; a malformed one reports through `reader` (naming the key) and
/// gives nothing.
std::optional<Gradient> GradientFromJson(JsonReader& reader);

}  // namespace lv
