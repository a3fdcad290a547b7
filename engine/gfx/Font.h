#pragma once
// Font: a TrueType font baked with stb_truetype into a signed-distance atlas (Latin-1),
// so one bitmap draws crisp text, and its outline, at any size. Layout is on the CPU and
// needs no GL; UploadTexture puts the atlas on the GPU. Baking is the slow part of a
// start, so the atlas can be kept in a cache file, used again while the font file and
// the bake settings are the same (anything else in that file, it is baked afresh).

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

  /// Reads and bakes a .ttf file; false with Error() naming the file and the fault. With
  /// `cacheFile` the baked atlas is read from there when it matches, and written there
  /// when it had to be baked.
  bool Load(const std::string& path, const std::string& cacheFile = "");
  /// Bakes font data already in memory (kept by the font).
  bool LoadFromMemory(std::vector<unsigned char> data, const std::string& source, const std::string& cacheFile = "");
  /// Whether the last load took its atlas from the cache file.
  bool LoadedFromCache() const { return fromCache_; }
  const std::string& Error() const { return error_; }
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
  bool ReadCache(const std::string& file);
  void WriteCache(const std::string& file) const;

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
  bool fromCache_ = false;
  std::string error_;
};

/// Decodes the next UTF-8 code point of `text` at `i` and advances `i`; invalid bytes give
/// U+FFFD and move one byte on.
uint32_t NextCodepoint(std::string_view text, size_t& i);

}  // namespace lv
