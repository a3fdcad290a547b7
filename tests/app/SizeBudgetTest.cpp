// What a player downloads stays within 5 MB: the executable (stripped, as it ships), the
// content folder and the assets (font and its baked distance field, sounds).
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace lv {
namespace {

namespace fs = std::filesystem;

// Adds up the sizes of a stripped copy of the executable, the content and assets folders and the
// separately located baked font, and fails when the sum reaches the limit. Builds whose executable
// would not be representative, and machines without strip, skip the measurement.
uintmax_t FolderBytes(const fs::path& folder) {
  uintmax_t bytes = 0;
  // A missing folder makes the iterator throw, which fails the test instead of counting as zero
  // bytes.
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    if (entry.is_regular_file()) bytes += entry.file_size();
  return bytes;
}

TEST(SizeBudgetTest, TheExecutableContentAndAssetsFitInFiveMegabytes) {
#if defined(__SANITIZE_ADDRESS__) || !defined(__OPTIMIZE__)
  GTEST_SKIP() << "only an optimised build without sanitizers is what ships";
#endif
  if (std::system("strip --version > /dev/null 2>&1") != 0) GTEST_SKIP() << "no strip to measure the shipped executable";
  // Stripping goes to a copy named after the process id, leaving the built executable untouched.
  const fs::path stripped = fs::temp_directory_path() / ("lv-stripped-" + std::to_string(::getpid()));
  const std::string command = "strip -o '" + stripped.string() + "' '" LV_GAME_EXECUTABLE "'";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  const uintmax_t executable = fs::file_size(stripped);
  fs::remove(stripped);
  const uintmax_t content = FolderBytes(fs::path(LV_SOURCE_DIR) / "content");
  const uintmax_t assets = FolderBytes(fs::path(LV_SOURCE_DIR) / "assets") + fs::file_size(LV_BAKED_FONT);
  // Recorded before the check, so the report has the figures on a pass too.
  RecordProperty("executable", std::to_string(executable));
  RecordProperty("content", std::to_string(content));
  RecordProperty("assets", std::to_string(assets));
  // Megabytes are decimal here: a total of exactly 5000000 bytes already fails.
  EXPECT_LT(executable + content + assets, 5u * 1000 * 1000)
      << "executable " << executable << ", content " << content << ", assets " << assets << " bytes";
}

}  // namespace
}  // namespace lv
