// The generation file (content/generation/pieces.json), read through its own loader from
// a file, as the game reads it.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "content/generation/GeneratedLevels.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = "/tmp/lv-fuzz-pieces-" + std::to_string(::getpid()) + ".json";
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return 0;
  std::fwrite(data, 1, size, file);
  std::fclose(file);
  std::string error;
  if (auto levels = lv::LoadGeneratedLevels(path, error)) {
    for (int level : {1, 2147483647}) lv::PlanLevel(*levels, level);
  }
  return 0;
}
