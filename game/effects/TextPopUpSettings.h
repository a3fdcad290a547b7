#pragma once
// TextPopUpSettings: how a text pop-up moves, scales, fades and how long it lives.
// A data asset shared by every pop-up made from one template.

#include <memory>

#include "engine/core/DataAsset.h"
#include "engine/core/Math.h"

namespace lv {

class JsonReader;

struct TextPopUpSettings : DataAsset {
  enum class ScaleType { None = 0, Linear = 1, Punch = 2 };

  Vec3 _localOffset{0};              // = (0, 0, 0), added to the local position on show
  bool applyMoveUp = true;
  float UpDistance = 500;            // UI units risen on local y
  float MoveUpDuration = 2;          // seconds
  ScaleType scaleType = ScaleType::Punch;
  float PunchScaleFactor = 0.1f;
  float LinearScaleFactor = 1.5f;
  float ScaleDuration = 1;           // seconds, either scale animation
  int PunchVibrationsCount = 6;
  bool applyFade = true;
  float FadeDuration = 2.25f;        // seconds
  float DestroyAfterSeconds = 2.5f;  // seconds of game time from showing to destruction
};

using TextPopUpSettingsRef = std::shared_ptr<const TextPopUpSettings>;

/// Fills `settings` from a JSON object keyed by the field names (`scaleType` as "None",
/// "Linear" or "Punch", or 0..2). Missing keys keep their values, unknown keys are warned
/// about; a wrong type, an unknown scale or a negative duration or count is an error that
/// names the source and key and keeps that field. False when anything was wrong.
bool ReadTextPopUpSettings(JsonReader& reader, TextPopUpSettings& settings);

}  // namespace lv
