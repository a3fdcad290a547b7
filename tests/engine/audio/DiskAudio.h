#pragma once
// What SDL's disk audio driver wrote: the raw device stream of the mixer (44.1 kHz,
// stereo, signed 16-bit), read back for tests that check what would have been heard.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace lv::disk_audio {

inline constexpr size_t kBytesPerSecond = 44100 * 2 * 2;

inline std::vector<char> Read(const std::filesystem::path& raw) {
  std::ifstream in(raw, std::ios::binary);
  return std::vector<char>(std::istreambuf_iterator<char>(in), {});
}

/// The loudest sample in bytes [from, to) of `raw`.
inline int Peak(const std::vector<char>& raw, size_t from = 0, size_t to = SIZE_MAX) {
  int peak = 0;
  for (size_t i = from & ~size_t(1); i + 1 < std::min(to, raw.size()); i += 2) {
    int16_t s;
    std::memcpy(&s, &raw[i], 2);
    peak = std::max(peak, std::abs(static_cast<int>(s)));
  }
  return peak;
}

}  // namespace lv::disk_audio
