/*
 * Plays sounds through the real SDL mixer and checks the samples that reach the device. SDL's disk
 * driver, chosen through environment variables before the device opens, writes the output to a raw
 * file; each test that listens closes the service first and then measures loudness or pitch in
 * that file. Test tones are generated as WAV files in a directory of the process's own. Playback
 * runs in real time on SDL's side, so the sleeps decide how much is recorded. The last tests cover
 * refused devices and bad files, and the starter that opens the device in the background and hands
 * it to Audio on a poll.
 */
#include "engine/audio/mixer/MixerAudioService.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/mixer/MixerAudioStarter.h"
#include "tests/engine/audio/DiskAudio.h"

namespace lv {
namespace {

namespace fs = std::filesystem;

// A 16-bit mono WAV of a sine tone.
void WriteTone(const fs::path& path, float seconds, float frequency, int rate = 22050) {
  // The fraction is cut off: 0.15 s at 22050 Hz is 3307.5, so 3307 frames.
  const uint32_t frames = static_cast<uint32_t>(seconds * rate);
  std::vector<int16_t> samples(frames);
  // The amplitude of 16000 is the yardstick for the loudness checks: their limit of 4000 is a
  // quarter of it.
  for (uint32_t i = 0; i < frames; ++i)
    samples[i] = static_cast<int16_t>(16000 * std::sin(2 * 3.14159265 * frequency * i / rate));
  std::ofstream out(path, std::ios::binary);
  // Both helpers write the bytes in host order, which has to be little-endian to match the WAV
  // format.
  const auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  const auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out.write("RIFF", 4);
  // The size counts what follows this field: 4 bytes for "WAVE", 24 for the format chunk, 8 for
  // the data header, then two per sample.
  u32(36 + frames * 2);
  out.write("WAVEfmt ", 8);
  // The format chunk: its length of 16, PCM, one channel, the rate, bytes per second (44100 at
  // 22050 Hz), 2 bytes per frame, 16 bits per sample. The comma operator keeps the writes in this
  // order.
  u32(16), u16(1), u16(1), u32(rate), u32(rate * 2), u16(2), u16(16);
  out.write("data", 4);
  u32(frames * 2);
  out.write(reinterpret_cast<const char*>(samples.data()), frames * 2);
}

class MixerAudioServiceTest : public ::testing::Test {
 protected:
  // The process id keeps test processes running side by side out of each other's files.
  fs::path dir = fs::temp_directory_path() / ("lv-mixer-" + std::to_string(::getpid()));
  void SetUp() override {
    fs::create_directories(dir);
    WriteTone(dir / "tone.wav", 0.15f, 440);
  }
  // The driver choice is process-wide, so it is cleared here, or the next test would inherit it.
  void TearDown() override {
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_DISKAUDIOFILE");
    fs::remove_all(dir);
  }
  // The variables must be set before Open, since SDL reads them when it starts audio. A failure is
  // only noted here, because ASSERT cannot leave a function that returns a value; callers must
  // check for null themselves.
  std::unique_ptr<MixerAudioService> OpenDisk(const fs::path& raw) {
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", raw.c_str(), 1);
    std::string why;
    auto service = MixerAudioService::Open({}, why);
    EXPECT_TRUE(service) << why;
    return service;
  }
};

TEST_F(MixerAudioServiceTest, AnEffectReachesTheDeviceAndAZeroGainDoesNot) {
  for (float gain : {1.0f, 0.0f}) {
    SCOPED_TRACE(gain);
    const fs::path raw = dir / "out.raw";
    {
      // The service lives only in this block, so the device is closed and its file complete before
      // it is read.
      auto service = OpenDisk(raw);
      ASSERT_TRUE(service);
      EXPECT_EQ(service->Driver(), "disk");
      std::string error;
      ASSERT_TRUE(service->Load("tone", dir / "tone.wav", error)) << error;
      service->PlaySound("tone", gain, 1.5f);
      // The clip lasts 0.15 s at normal speed, so this wait covers all of it.
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
    }
    if (gain > 0) {
      EXPECT_GT(disk_audio::Peak(disk_audio::Read(raw)), 4000);
    } else {
      EXPECT_EQ(disk_audio::Peak(disk_audio::Read(raw)), 0);
    }
  }
}

TEST_F(MixerAudioServiceTest, MusicLoopsPastTheEndOfItsClip) {
  const fs::path raw = dir / "music.raw";
  {
    auto service = OpenDisk(raw);
    ASSERT_TRUE(service);
    std::string error;
    ASSERT_TRUE(service->Load("loop", dir / "tone.wav", error)) << error;
    service->PlayMusic("loop", 1, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(450));
  }
  // Three times the clip's length later, the last quarter of what was written still sounds.
  const std::vector<char> written = disk_audio::Read(raw);
  // Requires at least 0.25 s of output, 44100 bytes. Of a 450 ms recording the last quarter starts
  // near 340 ms, well past the clip's single run of 150 ms.
  ASSERT_GT(written.size(), disk_audio::kBytesPerSecond / 4);
  EXPECT_GT(disk_audio::Peak(written, written.size() - written.size() / 4), 4000);
}

// The game's own sounds, as the generator wrote them: effects in PCM, the music loops in
// IMA ADPCM, each decoded by SDL to the length it was made at.
TEST_F(MixerAudioServiceTest, EveryShippedSoundDecodes) {
  auto service = OpenDisk(dir / "shipped.raw");
  ASSERT_TRUE(service);
  int count = 0;
  for (const auto& entry : fs::directory_iterator(fs::path(LV_SOURCE_DIR) / "assets" / "sounds")) {
    const std::string name = entry.path().stem().string();
    std::string error;
    ASSERT_TRUE(service->Load(name, entry.path(), error)) << error;
    const float seconds = service->ClipSeconds(name);
    SCOPED_TRACE(name);
    // Searching backwards from position 0 can only match at the very start, so this is a prefix
    // test. The prefix decides which range of lengths applies.
    if (name.rfind("music_", 0) == 0) {
      EXPECT_GT(seconds, 6);
      EXPECT_LT(seconds, 12);
    } else {
      EXPECT_GT(seconds, 0.02f);
      EXPECT_LT(seconds, 2);
    }
    ++count;
  }
  // Without this count an empty directory would pass, as the loop would check nothing. It has to
  // change whenever a sound is added or removed.
  EXPECT_EQ(count, 15);
}

// Rising zero crossings per second of the left channel in bytes [from, to).
double Frequency(const std::vector<char>& raw, size_t from, size_t to) {
  int crossings = 0;
  int16_t last = 0;
  // A stereo frame is 4 bytes, left sample first. Rounding the start down to a multiple of 4 keeps
  // every read on the left channel.
  for (size_t i = from & ~size_t(3); i + 3 < std::min(to, raw.size()); i += 4) {
    int16_t s;
    std::memcpy(&s, &raw[i], 2);
    // Only the step from negative to non-negative counts, which a sine makes once per cycle.
    // Starting `last` at 0 keeps the first sample from counting as a crossing.
    crossings += last < 0 && s >= 0;
    last = s;
  }
  // Crossings divided by seconds: 88 of them in 35280 bytes, 0.2 s, give 440 Hz. The divisor is
  // the whole range asked for, so the range must lie inside the recording.
  return crossings * static_cast<double>(disk_audio::kBytesPerSecond) / static_cast<double>(to - from);
}

// The next music fades in over the last: no gap of silence between them, and the new one
// is what plays once the fade is over.
TEST_F(MixerAudioServiceTest, MusicCrossFadesWithoutAGap) {
  const fs::path raw = dir / "fade.raw";
  size_t switchedAt = 0;
  {
    auto service = OpenDisk(raw);
    ASSERT_TRUE(service);
    WriteTone(dir / "high.wav", 0.2f, 1000);
    std::string error;
    ASSERT_TRUE(service->Load("low", dir / "tone.wav", error)) << error;
    ASSERT_TRUE(service->Load("high", dir / "high.wav", error)) << error;
    service->PlayMusic("low", 1, 0);
    // Leaves room for the 200 ms that are measured before the switch. `switchedAt` must reach 4 *
    // 8820 = 35280 bytes, as the subtraction below is unsigned.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    // The file's size at this moment marks the switch as a position in the recorded stream.
    switchedAt = fs::file_size(raw);
    service->PlayMusic("high", 1, 0.3f);
    std::this_thread::sleep_for(std::chrono::milliseconds(800));
  }
  const std::vector<char> written = disk_audio::Read(raw);
  constexpr size_t kSlice = disk_audio::kBytesPerSecond / 20;  // 50 ms
  // Twelve slices are 600 ms, the furthest point read below; the 800 ms wait leaves a margin.
  ASSERT_GT(written.size(), switchedAt + 12 * kSlice);
  EXPECT_NEAR(Frequency(written, switchedAt - 4 * kSlice, switchedAt), 440, 40);
  // Ten slices cover the 300 ms fade and 200 ms beyond it. Each is checked alone, since one peak
  // over the whole stretch would hide a short gap.
  for (size_t at = switchedAt; at < switchedAt + 10 * kSlice; at += kSlice) {
    EXPECT_GT(disk_audio::Peak(written, at, at + kSlice), 4000) << "a gap " << (at - switchedAt) * 1000 / disk_audio::kBytesPerSecond << " ms after the switch";
  }
  // Slices 8 to 12 are 400 to 600 ms after the switch, when the fade is over and only the 1000 Hz
  // tone should be left.
  EXPECT_NEAR(Frequency(written, switchedAt + 8 * kSlice, switchedAt + 12 * kSlice), 1000, 60);
}

// More effects than channels: the oldest effect gives way, never the music.
TEST_F(MixerAudioServiceTest, AFullHouseOfEffectsLeavesTheMusicPlaying) {
  const fs::path raw = dir / "busy.raw";
  {
    MixerSettings settings;
    // Six effects on two channels force the service to choose a channel to reuse four times.
    settings.effectChannels = 2;
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", raw.c_str(), 1);
    std::string why;
    auto service = MixerAudioService::Open(settings, why);
    ASSERT_TRUE(service) << why;
    std::string error;
    ASSERT_TRUE(service->Load("tone", dir / "tone.wav", error)) << error;
    WriteTone(dir / "long.wav", 2, 220);
    ASSERT_TRUE(service->Load("long", dir / "long.wav", error)) << error;
    service->PlayMusic("tone", 1, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(30));  // the music is the oldest sound
    // With the effects at gain 0, whatever is loud in the recording must be the music.
    for (int i = 0; i < 6; ++i) service->PlaySound("long", 0.0f, 1);  // silent, but they hold channels
    // Stopping the effects must spare the music too, which the end of the recording shows.
    service->StopSounds();
    std::this_thread::sleep_for(std::chrono::milliseconds(450));
  }
  const std::vector<char> written = disk_audio::Read(raw);
  ASSERT_GT(written.size(), disk_audio::kBytesPerSecond / 4);
  EXPECT_GT(disk_audio::Peak(written, written.size() - written.size() / 4), 4000) << "an effect took the music's channel";
}

TEST_F(MixerAudioServiceTest, TheDummyDriverIsNoDevice) {
  // SDL can open its dummy driver, but nothing would be heard, so Open has to refuse it and name
  // it in the reason.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::string why;
  EXPECT_FALSE(MixerAudioService::Open({}, why));
  EXPECT_NE(why.find("dummy"), std::string::npos) << why;
}

TEST_F(MixerAudioServiceTest, AFileThatIsNoSoundIsNamed) {
  auto service = OpenDisk(dir / "bad.raw");
  ASSERT_TRUE(service);
  std::ofstream(dir / "bad.wav") << "not a sound";
  std::string error;
  EXPECT_FALSE(service->Load("bad", dir / "bad.wav", error));
  EXPECT_NE(error.find("bad.wav"), std::string::npos) << error;
  service->PlaySound("bad", 1, 1);  // unknown: plays nothing, no crash
}

// The device opens and the clips asked for so far decode on the starter's thread; what is
// asked for meanwhile is loaded at the hand-over, and the music asked for then plays.
TEST_F(MixerAudioServiceTest, TheStarterHandsOverAnOpenDeviceWithTheClipsDecoded) {
  const fs::path raw = dir / "started.raw";
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", raw.c_str(), 1);
  WriteTone(dir / "later.wav", 0.2f, 1000);
  {
    Engine engine;
    Audio& audio = Audio::Of(engine);
    std::string error;
    ASSERT_TRUE(audio.Load("tone", dir / "tone.wav", error)) << error;
    // The starter goes to work as soon as it is built, so the driver variables and "tone" have to
    // be in place by now. "later" is loaded after this line to take the other path, at the
    // hand-over.
    MixerAudioStarter starter(audio, {});
    ASSERT_TRUE(audio.Load("later", dir / "later.wav", error)) << error;
    audio.PlayMusic("tone", 0);
    EXPECT_EQ(dynamic_cast<MixerAudioService*>(&audio.Service()), nullptr) << "nothing is installed before a poll";
    // Passing true makes the poll wait for the device, so a single call is enough here; the next
    // test passes false and has to ask repeatedly.
    EXPECT_TRUE(starter.Poll(audio, true));
    auto* mixer = dynamic_cast<MixerAudioService*>(&audio.Service());
    ASSERT_NE(mixer, nullptr);
    // Both lengths come from the mixer, so they show that each clip was really decoded, whichever
    // way it got there.
    EXPECT_NEAR(mixer->ClipSeconds("tone"), 0.15f, 0.01f);
    EXPECT_NEAR(mixer->ClipSeconds("later"), 0.2f, 0.01f);
    EXPECT_TRUE(starter.Poll(audio, false)) << "once handed over there is nothing left to do";
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    audio.Install(nullptr);
  }
  EXPECT_GT(disk_audio::Peak(disk_audio::Read(raw)), 4000) << "the music asked for before the hand-over was not heard";
}

TEST_F(MixerAudioServiceTest, WithoutADeviceTheStarterLeavesTheSilentService) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  Engine engine;
  Audio& audio = Audio::Of(engine);
  MixerAudioStarter starter(audio, {});
  // Asks every 10 ms for up to 5 s and stops as soon as the starter reports that it is done.
  for (int i = 0; i < 500 && !starter.Poll(audio, false); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  // Fails if the loop ran out of time. A starter that found no device must also report that it is
  // done, or its caller would poll forever.
  EXPECT_TRUE(starter.Poll(audio, false));
  EXPECT_NE(dynamic_cast<SilentAudioService*>(&audio.Service()), nullptr);
}

}  // namespace
}  // namespace lv
