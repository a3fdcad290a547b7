/*
 * Each setting is read into a local copy and stored in the asset only after its checks, so a
 * rejected value leaves the earlier one in place. A bad key does not stop the later ones from
 * being read: LogErrors at the end turns the failures into the result.
 */
#include "game/effects/RewardEntitySettings.h"

namespace lv {

namespace {

void ReadRange(JsonReader& reader, const char* key, RangeFloat& out, bool time) {
  std::optional<JsonReader> object = reader.Object(key);
  if (!object) return;
  RangeFloat range = out;
  if (!range.Read(*object)) return;
  // A range is taken whole or not at all: a time of {"Min": -1, "Max": 2} changes neither end.
  if (time && (range.Min < 0 || range.Max < 0)) {
    reader.Fail(key, "times must not be negative");
    return;
  }
  object->WarnUnknownKeys();
  out = range;
}

}  // namespace

bool ReadRewardEntitySettings(JsonReader& r, RewardEntitySettings& s) {
  ReadRange(r, "BurstRadiusMultiplier", s.BurstRadiusMultiplier, false);
  ReadRange(r, "TimeToScatterPoint", s.TimeToScatterPoint, true);
  ReadRange(r, "TimeToFinalPoint", s.TimeToFinalPoint, true);
  float disableAfter = s.DisableAfterSeconds;
  if (r.Read("DisableAfterSeconds", disableAfter)) {
    if (disableAfter < 0) {
      r.Fail("DisableAfterSeconds", "must not be negative");
    } else {
      s.DisableAfterSeconds = disableAfter;
    }
  }
  r.WarnUnknownKeys();
  return r.LogErrors();
}

}  // namespace lv
