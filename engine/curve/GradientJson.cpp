/*
 * Stores a gradient as a mode number and two arrays of keys, and rebuilds it only when the whole
 * reading added no error to the reader.
 */
#include "engine/curve/GradientJson.h"

#include <nlohmann/json.hpp>

namespace lv {

Json ToJson(const Gradient& gradient) {
  Json colors = Json::array();
  for (const GradientColorKey& k : gradient.ColorKeys()) {
    // The colour's own alpha is left out; Gradient takes alpha from the alpha keys and ignores
    // this one when comparing.
    colors.push_back({{"r", k.color.r}, {"g", k.color.g}, {"b", k.color.b}, {"time", k.time}});
  }
  Json alphas = Json::array();
  for (const GradientAlphaKey& k : gradient.AlphaKeys()) alphas.push_back({{"alpha", k.alpha}, {"time", k.time}});
  // Each inner list is a pair that starts with a string, which makes the library build an object
  // and not an array.
  return {{"mode", static_cast<int>(gradient.Mode())}, {"colorKeys", colors}, {"alphaKeys", alphas}};
}

std::optional<Gradient> GradientFromJson(JsonReader& reader) {
  const size_t errorsBefore = reader.Errors().size();
  if (!reader.IsObject()) {
    reader.Fail("", "a gradient must be an object");
    return std::nullopt;
  }
  int mode = 0;
  reader.Read("mode", mode);
  // The range is checked here because the cast to GradientMode at the end would accept any number.
  if (mode != 0 && mode != 1) reader.Fail("mode", "must be 0 (blend) or 1 (fixed)");
  std::vector<GradientColorKey> colors;
  for (JsonReader& key : reader.Array("colorKeys")) {
    if (!key.IsObject()) key.Fail("", "a colour key must be an object");
    GradientColorKey k;
    key.Read("r", k.color.r);
    key.Read("g", k.color.g);
    key.Read("b", k.color.b);
    key.Read("time", k.time);
    colors.push_back(k);
  }
  std::vector<GradientAlphaKey> alphas;
  for (JsonReader& key : reader.Array("alphaKeys")) {
    if (!key.IsObject()) key.Fail("", "an alpha key must be an object");
    GradientAlphaKey k;
    key.Read("alpha", k.alpha);
    key.Read("time", k.time);
    alphas.push_back(k);
  }
  if (reader.Errors().size() != errorsBefore) return std::nullopt;
  // Lists that are empty at this point are filled with the default keys by the constructor.
  return Gradient(std::move(colors), std::move(alphas), static_cast<GradientMode>(mode));
}

}  // namespace lv
