#include "game/core/GameSettings.h"

#include <nlohmann/json.hpp>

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
    if (value < INT32_MIN || value > UINT32_MAX) return reader.Fail(key, "layer mask out of range");
    out = static_cast<uint32_t>(value);
    return;
  }
  if (v->is_array()) {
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

}  // namespace

bool ReadGameSettings(JsonReader& r, GameSettings& s) {
  r.Read("MaxSpeed", s.MaxSpeed);
  r.Read("TurnMulitplier", s.TurnMulitplier);
  r.Read("FlyDuration", s.FlyDuration);
  r.Read("PathSideOffset", s.PathSideOffset);
  r.Read("AccelerationDuration", s.AccelerationDuration);
  r.Read("DecelerationDuration", s.DecelerationDuration);
  r.Read("Gravity", s.Gravity);
  r.Read("GameCameraYOffset", s.GameCameraYOffset);
  r.Read("ChangeCameraOffsetDuration", s.ChangeCameraOffsetDuration);
  ReadLayerMask(r, "GroundLayer", s.GroundLayer);
  r.Read("MinCameraZOffset", s.MinCameraZOffset);
  r.Read("MaxCameraZOffset", s.MaxCameraZOffset);
  r.Read("MinVerticalArmLenght", s.MinVerticalArmLenght);
  r.Read("MaxVerticalArmLenght", s.MaxVerticalArmLenght);
  r.Read("CameraValuesChangeDuration", s.CameraValuesChangeDuration);
  r.Read("LoseLeveldelay", s.LoseLeveldelay);
  r.Read("RotatePerFrame", s.RotatePerFrame);
  r.Read("FinishTag", s.FinishTag);
  r.Read("FlyTag", s.FlyTag);
  r.Read("HoleTag", s.HoleTag);
  r.Read("BridgeIn", s.BridgeIn);
  r.Read("BridgeOut", s.BridgeOut);
  r.Read("MinBridalVeilLenghtToHappy", s.MinBridalVeilLenghtToHappy);
  r.Read("IsBridalVeilFillBarActive", s.IsBridalVeilFillBarActive);
  r.WarnUnknownKeys();
  return r.LogErrors();
}

bool LoadGameSettings(const std::string& path, GameSettings& settings) {
  std::string error;
  const auto document = json::ParseFile(path, error);
  if (!document) {
    Log::Error("game settings not loaded, defaults kept: " + error);
    return false;
  }
  JsonReader reader(*document, path);
  if (!reader.IsObject()) return reader.LogErrors();
  return ReadGameSettings(reader, settings);
}

}  // namespace lv
