/*
 * Turns a curve into a JSON object with a "keys" array and back, field by field; reading sorts the
 * keys again through the Curve constructor.
 */
#include "engine/curve/CurveJson.h"

#include <nlohmann/json.hpp>

namespace lv {

Json ToJson(const Curve& curve) {
  Json keys = Json::array();
  for (const Keyframe& k : curve.Keys()) {
    keys.push_back({{"time", k.time}, {"value", k.value}, {"inTangent", k.inTangent}, {"outTangent", k.outTangent}});
  }
  Json stored = Json::object();
  stored["keys"] = std::move(keys);
  return stored;
}

std::optional<Curve> CurveFromJson(JsonReader& reader) {
  // The reader may already hold errors from elsewhere, so success is judged by whether the count
  // grows, not by whether it is zero.
  const size_t errorsBefore = reader.Errors().size();
  if (!reader.IsObject()) {
    reader.Fail("", "a curve must be an object");
    return std::nullopt;
  }
  std::vector<Keyframe> keys;
  for (JsonReader& key : reader.Array("keys")) {
    if (!key.IsObject()) key.Fail("", "a curve key must be an object");
    if (key.IsObject() && !key.Has("time")) key.Fail("time", "a curve key needs a time");
    Keyframe k;
    key.Read("time", k.time);
    key.Read("value", k.value);
    key.Read("inTangent", k.inTangent);
    key.Read("outTangent", k.outTangent);
    keys.push_back(k);
  }
  // Checked only after the loop, so one reading reports the faults of all the keys.
  if (reader.Errors().size() != errorsBefore) return std::nullopt;
  return Curve(std::move(keys));
}

}  // namespace lv
