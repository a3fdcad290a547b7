/*
 * Names haptic types, swaps the engine's haptics implementation and sums up what the recording one
 * kept.
 */
#include "engine/services/HapticService.h"

#include "engine/services/RecordingHapticService.h"

namespace lv {

const char* ToString(HapticTypes type) {
  switch (type) {
    case HapticTypes::Selection: return "Selection";
    case HapticTypes::Success: return "Success";
    case HapticTypes::Warning: return "Warning";
    case HapticTypes::Failure: return "Failure";
    case HapticTypes::LightImpact: return "LightImpact";
    case HapticTypes::MediumImpact: return "MediumImpact";
    case HapticTypes::HeavyImpact: return "HeavyImpact";
    case HapticTypes::None: return "None";
  }
  // Reached only by a value that is no named enumerator, such as a cast integer.
  return "Unknown";
}

HapticService& Haptics::Install(std::unique_ptr<HapticService> service) {
  // Null becomes the do-nothing service, so Service() can dereference without a check. The
  // previous service is destroyed here, which ends references to it.
  service_ = service ? std::move(service) : std::make_unique<NullHapticService>();
  return *service_;
}

std::vector<HapticTypes> RecordingHapticService::Feedback() const {
  std::vector<HapticTypes> out;
  for (const Call& c : calls_) {
    // Other operations carry the default None, which would read as feedback.
    if (c.operation == Operation::Haptic) out.push_back(c.type);
  }
  return out;
}

int RecordingHapticService::Count(Operation operation) const {
  int n = 0;
  for (const Call& c : calls_) n += c.operation == operation ? 1 : 0;
  return n;
}

}  // namespace lv
