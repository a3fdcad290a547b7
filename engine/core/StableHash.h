#pragma once
// StableHash: the 32-bit FNV-1a hash of a name's bytes, as a signed int. Unlike std::hash it
// gives the same value in every run, build and platform, so it can name things that are
// stored or authored (template ids, material property ids, animator trigger names).

#include <cstdint>
#include <string_view>

namespace lv {

constexpr int StableHash(std::string_view name) {
  uint32_t hash = 2166136261u;
  for (char c : name) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 16777619u;
  }
  return static_cast<int>(hash);
}

}  // namespace lv
