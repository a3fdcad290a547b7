/*
 * Copies JSON values onto settings that already hold defaults, field by field, so keys that are
 * absent or refused leave their field alone. Durations, the vibration count and the scale type go
 * through a check first; distances and scale factors may be negative. Reading goes on after an
 * error, and LogErrors gives the final verdict.
 */
#include "game/effects/TextPopUpSettings.h"

#include <nlohmann/json.hpp>

#include "engine/core/Json.h"

namespace lv {

namespace {

void ReadNonNegative(JsonReader& reader, const char* key, float& out) {
  float value = out;
  if (!reader.Read(key, value)) return;
  if (value < 0) {
    reader.Fail(key, "must not be negative");
    return;
  }
  out = value;
}

void ReadScaleType(JsonReader& reader, TextPopUpSettings::ScaleType& out) {
  const Json* raw = reader.Raw("scaleType");
  if (!raw) return;
  // The index found here is cast to the enum, so the order must match ScaleType: "Punch" is at 2,
  // as is ScaleType::Punch. The comparison is case-sensitive.
  static const char* const kNames[] = {"None", "Linear", "Punch"};
  if (raw->is_string()) {
    for (int i = 0; i < 3; ++i) {
      if (raw->get<std::string>() == kNames[i]) {
        out = static_cast<TextPopUpSettings::ScaleType>(i);
        return;
      }
    }
  } else if (raw->is_number_integer() && raw->get<int>() >= 0 && raw->get<int>() <= 2) {
    out = static_cast<TextPopUpSettings::ScaleType>(raw->get<int>());
    return;
  }
  reader.Fail("scaleType", "must be \"None\", \"Linear\" or \"Punch\" (or 0..2)");
}

}  // namespace

bool ReadTextPopUpSettings(JsonReader& r, TextPopUpSettings& s) {
  r.Read("_localOffset", s._localOffset);
  r.Read("applyMoveUp", s.applyMoveUp);
  r.Read("UpDistance", s.UpDistance);
  ReadNonNegative(r, "MoveUpDuration", s.MoveUpDuration);
  ReadScaleType(r, s.scaleType);
  r.Read("PunchScaleFactor", s.PunchScaleFactor);
  r.Read("LinearScaleFactor", s.LinearScaleFactor);
  ReadNonNegative(r, "ScaleDuration", s.ScaleDuration);
  // Held apart from the asset until the sign is known; 0 is accepted.
  int vibrations = s.PunchVibrationsCount;
  if (r.Read("PunchVibrationsCount", vibrations)) {
    if (vibrations < 0) {
      r.Fail("PunchVibrationsCount", "must not be negative");
    } else {
      s.PunchVibrationsCount = vibrations;
    }
  }
  r.Read("applyFade", s.applyFade);
  ReadNonNegative(r, "FadeDuration", s.FadeDuration);
  ReadNonNegative(r, "DestroyAfterSeconds", s.DestroyAfterSeconds);
  r.WarnUnknownKeys();
  return r.LogErrors();
}

}  // namespace lv
