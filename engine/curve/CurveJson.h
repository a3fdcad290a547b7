#pragma once
// The authored form of a curve, kept apart from Curve so that the many users of curves do
// not compile the JSON library: {"keys": [{"time", "value", "inTangent", "outTangent"}...]};
// a key may leave out its tangents (0).

#include <optional>

#include "engine/core/Json.h"
#include "engine/curve/Curve.h"

namespace lv {

Json ToJson(const Curve& curve);
/// Reads the authored form; a malformed one reports through `reader` (naming the key) and
/// gives nothing.
std::optional<Curve> CurveFromJson(JsonReader& reader);

}  // namespace lv
