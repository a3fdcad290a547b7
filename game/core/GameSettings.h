#pragma once
// GameSettings: the game's tuning record (speeds, durations, camera values, tags, the
// veil threshold). New records carry these defaults; the authored asset overrides them.

#include <cstdint>
#include <string>

#include "engine/core/Math.h"
#include "game/core/GameSettingsWrapper.h"

namespace lv {

class JsonReader;

// What the settings file may hold (the README lists them beside the format).
namespace settings_limits {
inline constexpr float kMinSpeed = 0.1f;
inline constexpr float kMaxSpeed = 100;
inline constexpr float kMaxDuration = 60;     ///< seconds, for every duration and delay
inline constexpr float kMaxDistance = 1000;   ///< camera offsets, arm lengths, gravity
inline constexpr int kMaxVeilLength = 10000;
}  // namespace settings_limits

class GameSettings : public GameSettingsWrapper {
 public:
  float MaxSpeed = 3;                    ///< path follower speed at level start
  float TurnMulitplier = 1.5f;           ///< steering gain per drag
  float FlyDuration = 10;                ///< seconds of a flight's height blend
  float PathSideOffset = 0.1f;           ///< outward margin of the steering edge probe
  float AccelerationDuration = 1;        ///< seconds of a speed-up tween
  float DecelerationDuration = 0.5f;     ///< seconds of a slow-down tween
  float Gravity = 15;                    ///< not read by the game
  float GameCameraYOffset = 1;           ///< not read by the game
  float ChangeCameraOffsetDuration = 1;  ///< not read by the game
  uint32_t GroundLayer = 0;              ///< layer mask of the ground; no layers by default
  float MinCameraZOffset = 3;
  float MaxCameraZOffset = 6;
  float MinVerticalArmLenght = 1;
  float MaxVerticalArmLenght = 2;
  float CameraValuesChangeDuration = 1;
  float LoseLeveldelay = 1;              ///< seconds before the loss after a fall
  Vec3 RotatePerFrame{0, 5, 0};          ///< degrees added per frame during a flight spin
  std::string FinishTag = "Finish";
  std::string FlyTag = "Fly";
  std::string HoleTag = "Hole";
  std::string BridgeIn = "BridgeIn";     ///< not read by the game
  std::string BridgeOut = "BridgeOut";   ///< not read by the game
  int MinBridalVeilLenghtToHappy = 10;   ///< veil length from which the groom is happy
  bool IsBridalVeilFillBarActive = true;
};

/// Fills `settings` from a JSON object whose keys are the field names; `GroundLayer` is a
/// mask (integer) or a list of layer numbers. Missing keys keep their values, unknown keys
/// are warned about, wrong types are errors naming the source and key. False on errors
/// (which are also logged); the fields read before them are kept.
bool ReadGameSettings(JsonReader& reader, GameSettings& settings);
/// Reads the file at `path` into `settings` as above; a missing or unparsable file is an
/// error and leaves every field at its value.
bool LoadGameSettings(const std::string& path, GameSettings& settings);

}  // namespace lv
