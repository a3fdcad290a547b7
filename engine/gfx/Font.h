#pragma once
// Font: a TrueType font baked with stb_truetype into a signed-distance atlas (Latin-1),
// so one bitmap draws crisp text, and its outline, at any size. Layout is on the CPU and
// needs no GL; UploadTexture puts the atlas on the GPU. Baking is the slow part of a
// start, so the atlas is baked with the game and shipped beside the font, and can be kept
// in a cache file; either is used while the font file and the bake settings are the same
// (anything else in that file, it is baked afresh).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace lv {

class Font {
 public:
  /// Where a glyph's quad goes (pixels, y up, relative to the pen on the baseline) and
  /// which part of the atlas it shows.
  struct GlyphQuad {
    float x0, y0, x1, y1;
    float u0, v0, u1, v1;
  };

  Font() = default;
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  /// Where the last load took its atlas from.
  enum class AtlasSource { Baked, Cache, Shipped };

  /// Reads a .ttf file and gets its atlas: from `cacheFile` when that holds this font's
  /// bake, else from `shippedBake` (baked with the game) when that does, else by baking
  /// it now, which is then written to `cacheFile`. False with Error() naming the file and
  /// the fault. A shipped bake that is not this font's, or is damaged, is not used and
  /// Warning() says why.
  bool Load(const std::string& path, const std::string& cacheFile = "", const std::string& shippedBake = "");
  /// The same for font data already in memory (kept by the font).
  bool LoadFromMemory(std::vector<unsigned char> data, const std::string& source, const std::string& cacheFile = "",
                      const std::string& shippedBake = "");
  AtlasSource Source() const { return source_; }
  bool LoadedFromCache() const { return source_ == AtlasSource::Cache; }
  const std::string& Error() const { return error_; }
  /// Why the last load did not use the shipped bake it was given; empty when it did or
  /// needed none.
  const std::string& Warning() const { return warning_; }
  /// Writes the atlas as a file Load takes as a cache or shipped bake (written aside and
  /// renamed into place); false with `error` when it could not be written whole.
  bool WriteBake(const std::string& file, std::string& error) const;
  bool IsLoaded() const { return !glyphs_.empty(); }

  /// Width of one line of `text` drawn `size` pixels high (size = ascent - descent).
  float MeasureWidth(std::string_view text, float size) const;
  /// Distance from the baseline to the top of the tallest letters, for `size`.
  float Ascent(float size) const { return ascent_ * size; }
  float Descent(float size) const { return descent_ * size; }
  /// Quads of `text` with the pen starting at (x, y) on the baseline.
  void Layout(std::string_view text, float size, float x, float y, std::vector<GlyphQuad>& out) const;
  /// Signed-distance units per atlas pixel: how wide, in the atlas's 0..1 value, one pixel is.
  float DistancePerPixel() const { return 1.0f / (2.0f * kPadding); }
  float BakeSize() const { return kBakeSize; }

  int AtlasWidth() const { return atlasWidth_; }
  int AtlasHeight() const { return atlasHeight_; }
  const std::vector<uint8_t>& AtlasPixels() const { return atlas_; }
  /// Creates the GL texture once (needs a current context); returns its id.
  unsigned UploadTexture();

 private:
  struct Glyph {
    int codepoint = 0;
    int glyphIndex = 0;
    float advance = 0;           // at the bake scale, pixels
    float xoff = 0, yoff = 0;    // top-left of the bitmap from the pen, y down
    int w = 0, h = 0, ax = 0, ay = 0;
  };
  const Glyph* Find(uint32_t codepoint) const;
  float Kern(const Glyph& a, const Glyph& b) const;
  void Bake();
  uint64_t CacheKey() const;
  /// Takes the atlas from a bake file; false with `why` (what is wrong with the file) when
  /// it does not hold this font's bake.
  bool ReadBake(const std::string& file, std::string& why);

  static constexpr float kBakeSize = 32.0f;
  static constexpr int kPadding = 6;

  std::vector<unsigned char> data_;
  void* info_ = nullptr;  // stbtt_fontinfo, kept for kerning
  std::vector<Glyph> glyphs_;  // indexed by codepoint - 32 up to 255
  std::vector<uint8_t> atlas_;
  int atlasWidth_ = 0, atlasHeight_ = 0;
  float bakeScale_ = 0;        // stb scale for kBakeSize
  float ascent_ = 0, descent_ = 0;  // per unit of size
  unsigned texture_ = 0;
  AtlasSource source_ = AtlasSource::Baked;
  std::string error_;
  std::string warning_;
};

/// Decodes the next UTF-8 code point of `text` at `i` and advances `i`; invalid bytes give
/// U+FFFD and move one byte on.
uint32_t NextCodepoint(std::string_view text, size_t& i);

}  // namespace lv
