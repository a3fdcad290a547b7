/*
 * Reads game settings from JSON over the values already in the struct, so a field the file leaves
 * out keeps its value. LoadGameSettings parses the file and hands a reader to ReadGameSettings,
 * which checks fields one by one through Bounded, Tag and ReadLayerMask. A refused field is
 * reported on the reader and reading goes on, so valid fields are stored even when others fail.
 * The errors are logged together at the end.
 */
#include "game/core/GameSettings.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>

#include "engine/core/Json.h"
#include "engine/core/Log.h"

namespace lv {
namespace {

// A mask as a whole number (bits 0..31), or the list of layers it holds.
void ReadLayerMask(JsonReader& reader, const std::string& key, uint32_t& out) {
  const Json* v = reader.Raw(key);
  if (!v) return;
  if (v->is_number_integer()) {
    const auto value = v->get<int64_t>();
    // Negative numbers down to INT32_MIN are let in so that a mask written as a signed 32-bit
    // number works: -1 becomes all 32 bits set.
    if (value < INT32_MIN || value > UINT32_MAX) return reader.Fail(key, "layer mask out of range");
    out = static_cast<uint32_t>(value);
    return;
  }
  if (v->is_array()) {
    // Gathered apart from `out`, so a bad entry leaves the old mask whole. [0, 3] gives 1 | 8 = 9,
    // a repeated layer changes nothing, and an empty list gives 0.
    uint32_t mask = 0;
    for (const Json& layer : *v) {
      if (!layer.is_number_integer() || layer.get<int64_t>() < 0 || layer.get<int64_t>() > 31) {
        return reader.Fail(key, "expected layer numbers 0..31");
      }
      mask |= 1u << layer.get<int>();
    }
    out = mask;
    return;
  }
  reader.Fail(key, "expected a layer mask (whole number) or a list of layer numbers");
}

// A number read and held within [lo, hi]; out of range is an error naming the field.
void Bounded(JsonReader& r, const char* key, float& out, float lo, float hi, const char* why = nullptr) {
  float value = out;
  if (!r.Read(key, value)) return;
  // Written as a negated range test so that NaN, which fails both comparisons, is refused as well.
  if (!(value >= lo && value <= hi)) {
    char text[96];
    std::snprintf(text, sizeof text, "must lie within %g..%g", static_cast<double>(lo), static_cast<double>(hi));
    r.Fail(key, std::string(text) + (why ? std::string(" (") + why + ")" : std::string()));
    return;
  }
  out = value;
}

// Tags name what the road's pieces carry: an empty one matches nothing, and one tag for
// two purposes makes a hole a finish or a ramp a hole.
void Tag(JsonReader& r, const char* key, std::string& out) {
  std::string value = out;
  if (!r.Read(key, value)) return;
  if (value.empty() || value.size() > 64) return r.Fail(key, "must be a tag of 1 to 64 characters");
  out = value;
}

}  // namespace

bool ReadGameSettings(JsonReader& r, GameSettings& s) {
  using namespace settings_limits;
  Bounded(r, "MaxSpeed", s.MaxSpeed, kMinSpeed, kMaxSpeed, "a bride that does not run never reaches the finish");
  Bounded(r, "TurnMulitplier", s.TurnMulitplier, 0, 100);
  // The lower bound shuts out a zero flight time, while the other durations here may be 0.
  Bounded(r, "FlyDuration", s.FlyDuration, 0.01f, kMaxDuration);
  Bounded(r, "PathSideOffset", s.PathSideOffset, 0, 10);
  Bounded(r, "AccelerationDuration", s.AccelerationDuration, 0, kMaxDuration);
  Bounded(r, "DecelerationDuration", s.DecelerationDuration, 0, kMaxDuration);
  Bounded(r, "Gravity", s.Gravity, -kMaxDistance, kMaxDistance);
  Bounded(r, "GameCameraYOffset", s.GameCameraYOffset, -kMaxDistance, kMaxDistance);
  Bounded(r, "ChangeCameraOffsetDuration", s.ChangeCameraOffsetDuration, 0, kMaxDuration);
  ReadLayerMask(r, "GroundLayer", s.GroundLayer);
  Bounded(r, "MinCameraZOffset", s.MinCameraZOffset, -kMaxDistance, kMaxDistance);
  Bounded(r, "MaxCameraZOffset", s.MaxCameraZOffset, -kMaxDistance, kMaxDistance);
  Bounded(r, "MinVerticalArmLenght", s.MinVerticalArmLenght, -kMaxDistance, kMaxDistance);
  Bounded(r, "MaxVerticalArmLenght", s.MaxVerticalArmLenght, -kMaxDistance, kMaxDistance);
  Bounded(r, "CameraValuesChangeDuration", s.CameraValuesChangeDuration, 0, kMaxDuration);
  Bounded(r, "LoseLeveldelay", s.LoseLeveldelay, 0, kMaxDuration);
  {
    Vec3 spin = s.RotatePerFrame;
    if (r.Read("RotatePerFrame", spin)) {
      if (std::abs(spin.x) <= 360 && std::abs(spin.y) <= 360 && std::abs(spin.z) <= 360) {
        s.RotatePerFrame = spin;
      } else {
        r.Fail("RotatePerFrame", "every part must lie within -360..360 degrees");
      }
    }
  }
  // The three tags are read into copies and compared after the last one, so they change together
  // or not at all. A file may swap two tags, but one that sets just HoleTag to the current FlyTag
  // is refused and the old three stay.
  std::string finish = s.FinishTag, fly = s.FlyTag, hole = s.HoleTag;
  Tag(r, "FinishTag", finish);
  Tag(r, "FlyTag", fly);
  Tag(r, "HoleTag", hole);
  if (finish == fly || finish == hole || fly == hole) {
    r.Fail("FinishTag", "FinishTag, FlyTag and HoleTag must be three different tags");
  } else {
    s.FinishTag = finish;
    s.FlyTag = fly;
    s.HoleTag = hole;
  }
  // The two bridge values and the fill bar switch go straight into the settings, with no range
  // check here.
  r.Read("BridgeIn", s.BridgeIn);
  r.Read("BridgeOut", s.BridgeOut);
  {
    int veil = s.MinBridalVeilLenghtToHappy;
    if (r.Read("MinBridalVeilLenghtToHappy", veil)) {
      if (veil >= 0 && veil <= kMaxVeilLength) {
        s.MinBridalVeilLenghtToHappy = veil;
      } else {
        r.Fail("MinBridalVeilLenghtToHappy", "must lie within 0.." + std::to_string(kMaxVeilLength));
      }
    }
  }
  r.Read("IsBridalVeilFillBarActive", s.IsBridalVeilFillBarActive);
  r.WarnUnknownKeys();
  return r.LogErrors();
}

bool LoadGameSettings(const std::string& path, GameSettings& settings) {
  std::string error;
  const auto document = json::ParseFile(path, error);
  // A file that cannot be parsed returns before the settings are touched.
  if (!document) {
    Log::Error("game settings not loaded, defaults kept: " + error);
    return false;
  }
  JsonReader reader(*document, path);
  if (!reader.IsObject()) return reader.LogErrors();
  return ReadGameSettings(reader, settings);
}

}  // namespace lv
