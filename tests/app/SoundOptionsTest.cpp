// The executable's sound as a user starts it: a headless run needs no audio device and
// stays silent, a named driver hears the music, and --mute opens no device at all.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/engine/audio/DiskAudio.h"

namespace lv {
namespace {

namespace fs = std::filesystem;

class SoundOptionsTest : public ::testing::Test {
 protected:
  fs::path folder = fs::temp_directory_path() / ("lv-sound-app-" + std::to_string(::getpid()));
  void SetUp() override { fs::create_directories(folder); }
  void TearDown() override { fs::remove_all(folder); }

  /// Runs 6000 headless frames with `environment` and `arguments`; the exit code. A device
  /// records in real time, which headless frames far outrun: these last some tenths of a
  /// second, so that the music has buffers to be heard in even on a busy machine.
  int Run(const std::string& environment, const std::string& arguments) {
    const std::string command = "SDL_VIDEODRIVER=offscreen " + environment + " " LV_GAME_EXECUTABLE " --headless --max-frames 6000 --prefs '" +
                                (folder / "prefs.db").string() + "' " + arguments + " > /dev/null 2>&1";
    return std::system(command.c_str());
  }
  fs::path Raw() const { return folder / "sound.raw"; }
  std::string Disk() const { return "SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE='" + Raw().string() + "'"; }
};

TEST_F(SoundOptionsTest, AHeadlessRunOpensNoDeviceUnlessADriverIsNamed) {
  // Without a named driver not even the disk driver's file appears.
  ASSERT_EQ(Run("SDL_DISKAUDIOFILE='" + Raw().string() + "'", ""), 0);
  EXPECT_FALSE(fs::exists(Raw()));
  ASSERT_EQ(Run("SDL_AUDIODRIVER=dummy", ""), 0) << "the dummy driver is no device, and no error";
}

TEST_F(SoundOptionsTest, ANamedDriverHearsTheMusicAndMuteOpensNothing) {
  ASSERT_EQ(Run(Disk(), ""), 0);
  ASSERT_TRUE(fs::exists(Raw()));
  EXPECT_GT(disk_audio::Peak(disk_audio::Read(Raw())), 30) << "the music was not heard";
  fs::remove(Raw());
  ASSERT_EQ(Run(Disk(), "--mute"), 0);
  EXPECT_FALSE(fs::exists(Raw())) << "--mute opened the audio device";
}

}  // namespace
}  // namespace lv
