#pragma once
// RewardEntitySettings: timing and spread of the entities of a reward burst, a data asset
// shared by every entity made from one template.

#include <memory>

#include "engine/core/DataAsset.h"
#include "engine/core/Json.h"
#include "game/core/RangeFloat.h"

namespace lv {

class RewardEntitySettings : public DataAsset {
 public:
  RangeFloat BurstRadiusMultiplier;  ///< scatter radius, UI units
  RangeFloat TimeToScatterPoint;     ///< seconds of the scatter
  RangeFloat TimeToFinalPoint;       ///< seconds of the flight to the target
  float DisableAfterSeconds = 2;     ///< seconds from arrival to destruction
};

using RewardEntitySettingsRef = std::shared_ptr<const RewardEntitySettings>;

/// Fills `settings` from a JSON object: each range as {"Min": .., "Max": ..}, and
/// `DisableAfterSeconds`. Missing keys keep their values; a wrong type or a negative time
/// is an error naming the source and key. False when anything was wrong.
bool ReadRewardEntitySettings(JsonReader& reader, RewardEntitySettings& settings);

}  // namespace lv
