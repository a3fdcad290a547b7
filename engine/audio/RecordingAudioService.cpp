/*
 * Turns each service request into a Call record appended to one list, which the query methods then
 * scan by operation or name.
 */
#include "engine/audio/RecordingAudioService.h"

namespace lv {

void RecordingAudioService::Add(Call call) {
  // Without a clock the frame stays 0, which looks the same as a request made on frame 0.
  if (clock_) call.frame = clock_->FrameCount();
  calls_.push_back(std::move(call));
}

bool RecordingAudioService::Load(const std::string& name, const std::filesystem::path&, std::string&) {
  Add({Operation::Load, name});
  // Succeeds without opening the file, whose path is not recorded.
  return true;
}

void RecordingAudioService::PlaySound(const std::string& name, float gain, float pitch) {
  Add({Operation::PlaySound, name, gain, pitch});
}

void RecordingAudioService::PlayMusic(const std::string& name, float gain, float fadeSeconds) {
  // Fields are filled by position, so the 1 holds the pitch's place to let the fade reach its own
  // field.
  Add({Operation::PlayMusic, name, gain, 1, fadeSeconds});
}

void RecordingAudioService::SetMusicGain(float gain) { Add({Operation::SetMusicGain, {}, gain}); }

void RecordingAudioService::StopMusic(float fadeSeconds) { Add({Operation::StopMusic, {}, 0, 1, fadeSeconds}); }

// Returns copies, which stay valid after Clear or further calls.
std::vector<RecordingAudioService::Call> RecordingAudioService::Sounds() const {
  std::vector<Call> out;
  for (const Call& c : calls_)
    if (c.operation == Operation::PlaySound) out.push_back(c);
  return out;
}

int RecordingAudioService::Plays(const std::string& name) const {
  int n = 0;
  for (const Call& c : calls_) n += c.operation == Operation::PlaySound && c.name == name ? 1 : 0;
  return n;
}

int RecordingAudioService::Count(Operation operation) const {
  int n = 0;
  for (const Call& c : calls_) n += c.operation == operation ? 1 : 0;
  return n;
}

}  // namespace lv
