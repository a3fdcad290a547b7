/*
 * Turns a TrueType font into one atlas of signed-distance glyphs and lays lines of text out
 * against it. Loading parses the font first, then takes the atlas from the cache, else from the
 * shipped bake, else bakes it on several threads. The parsed font stays in memory afterwards,
 * because kerning reads it for each pair of letters. Measuring and layout share the same decode,
 * look-up and kerning steps, so a measured width matches the drawn one. Bake files hold raw
 * structs under a key made from the font and the bake settings.
 */
#include "engine/gfx/Font.h"

#include <GLES3/gl3.h>
#include <stb/stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>

#include <unistd.h>

namespace lv {

namespace {
// Glyphs are stored at codepoint - kFirst, 224 entries in all. Both ends are part of the cache
// key, so widening the range makes older bakes miss.
constexpr int kFirst = 32, kLast = 255;
stbtt_fontinfo* Info(void* p) { return static_cast<stbtt_fontinfo*>(p); }

// The font and its bake are read with C's stdio: the C++ file streams set up their locale
// on first use, which would come before the first frame.
struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using InFile = std::unique_ptr<std::FILE, FileCloser>;

bool ReadExactly(std::FILE* file, void* into, size_t size) { return std::fread(into, 1, size, file) == size; }
}  // namespace

// Needs i < text.size(), as the first byte is read unchecked. Each path moves i on by at least
// one, which is what ends the loops in MeasureWidth and Layout.
uint32_t NextCodepoint(std::string_view text, size_t& i) {
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char c = byte(i);
  if (c < 0x80) {
    ++i;
    return c;
  }
  // The lead byte's top bits give the number of continuation bytes; a stray continuation byte
  // gives -1. For C3 A9 extra is 1, the lead leaves 3, and (3 << 6) | 0x29 is 233, an e with an
  // acute accent.
  const int extra = (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
  if (extra < 0 || i + extra >= text.size()) {
    ++i;
    return 0xFFFD;
  }
  uint32_t cp = c & (0x3F >> extra);
  for (int k = 1; k <= extra; ++k) {
    const unsigned char cont = byte(i + k);
    if ((cont & 0xC0) != 0x80) {
      ++i;
      return 0xFFFD;
    }
    cp = (cp << 6) | (cont & 0x3F);
  }
  i += extra + 1;
  return cp;
}

Font::~Font() {
  if (texture_) glDeleteTextures(1, &texture_);
  delete Info(info_);
}

bool Font::Load(const std::string& path, const std::string& cacheFile, const std::string& shippedBake) {
  // Read in large pieces: a byte at a time, the 760 KB of the game's font took milliseconds.
  const InFile in(std::fopen(path.c_str(), "rb"));
  std::vector<unsigned char> data;
  if (in) {
    unsigned char piece[64 * 1024];
    size_t got = 0;
    while ((got = std::fread(piece, 1, sizeof piece, in.get())) > 0) data.insert(data.end(), piece, piece + got);
  }
  // End of file and a read error both end the loop, and ferror tells them apart. An empty file
  // passes here and is refused by LoadFromMemory.
  if (!in || std::ferror(in.get())) {
    error_ = "cannot read font file " + path;
    return false;
  }
  return LoadFromMemory(std::move(data), path, cacheFile, shippedBake);
}

bool Font::LoadFromMemory(std::vector<unsigned char> data, const std::string& source, const std::string& cacheFile,
                          const std::string& shippedBake) {
  glyphs_.clear();
  source_ = AtlasSource::Baked;
  warning_.clear();
  // stbtt_fontinfo points into these bytes rather than copying them, so data_ has to stay
  // unchanged for as long as info_ is used.
  data_ = std::move(data);
  delete Info(info_);
  info_ = new stbtt_fontinfo;
  const int offset = data_.empty() ? -1 : stbtt_GetFontOffsetForIndex(data_.data(), 0);
  if (offset < 0 || !stbtt_InitFont(Info(info_), data_.data(), offset)) {
    error_ = source + " is not a TrueType font";
    return false;
  }
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(Info(info_), &ascent, &descent, &gap);
  if (ascent - descent <= 0) {
    error_ = source + " has no usable vertical metrics";
    return false;
  }
  bakeScale_ = stbtt_ScaleForPixelHeight(Info(info_), kBakeSize);
  // Shares of the full height: ascent 800 and descent -200 give 0.8 and -0.2, so at size 20 the
  // ascent is 16 pixels.
  ascent_ = static_cast<float>(ascent) / static_cast<float>(ascent - descent);
  descent_ = static_cast<float>(descent) / static_cast<float>(ascent - descent);
  std::string why;
  // Both reads need data_ and info_ already set, for CacheKey. A cache that misses is passed over
  // silently; `why` is overwritten by the shipped bake's fault, the one the warning reports.
  if (!cacheFile.empty() && ReadBake(cacheFile, why)) {
    source_ = AtlasSource::Cache;
  } else if (!shippedBake.empty() && ReadBake(shippedBake, why)) {
    source_ = AtlasSource::Shipped;
  } else {
    if (!shippedBake.empty()) warning_ = "font bake " + shippedBake + " " + why + ": baking " + source + " instead";
    Bake();
    // A cache that cannot be written only means baking again next time.
    if (!cacheFile.empty()) WriteBake(cacheFile, why);
  }
  error_.clear();
  return true;
}

void Font::Bake() {
  // Bake each glyph's distance field, then shelf-pack them into one atlas.
  struct Bitmap {
    unsigned char* pixels;
    int w, h, xoff, yoff;
  };
  std::vector<Glyph> glyphs(kLast - kFirst + 1);
  std::vector<Bitmap> bitmaps(glyphs.size(), Bitmap{nullptr, 0, 0, 0, 0});
  const unsigned char onEdge = 128;
  // The stored value falls from 128 at the outline by 128 / 6, about 21.3, a pixel, so it reaches
  // 0 at the padding's outer edge, 6 pixels out.
  const float distScale = 128.0f / kPadding;
  const stbtt_fontinfo* info = Info(info_);
  // Distance fields are the slow part of start-up; glyphs are independent and stb only
  // reads the font while baking, so the work is shared out over the cores.
  const auto bake = [&](size_t begin, size_t step) {
    // Each worker writes only its own entries, and neither vector is resized while threads run, so
    // no lock is needed. With 8 workers, worker 1 takes entries 1, 9, 17 and so on.
    for (size_t i = begin; i < glyphs.size(); i += step) {
      Glyph& g = glyphs[i];
      Bitmap& b = bitmaps[i];
      g.codepoint = kFirst + static_cast<int>(i);
      g.glyphIndex = stbtt_FindGlyphIndex(info, g.codepoint);
      int advance = 0, lsb = 0;
      stbtt_GetGlyphHMetrics(info, g.glyphIndex, &advance, &lsb);
      g.advance = static_cast<float>(advance) * bakeScale_;
      if (g.glyphIndex != 0 || g.codepoint == ' ') {
        b.pixels = stbtt_GetGlyphSDF(info, bakeScale_, g.glyphIndex, kPadding, onEdge, distScale, &b.w, &b.h,
                                     &b.xoff, &b.yoff);
      }
      g.w = b.pixels ? b.w : 0;
      g.h = b.pixels ? b.h : 0;
      g.xoff = static_cast<float>(b.xoff);
      g.yoff = static_cast<float>(b.yoff);
    }
  };
  // hardware_concurrency may return 0, which the clamp makes 1. The calling thread takes share 0
  // itself, so one thread fewer is started.
  const size_t workers = std::clamp<size_t>(std::thread::hardware_concurrency(), 1, 8);
  std::vector<std::thread> threads;
  for (size_t w = 1; w < workers; ++w) threads.emplace_back(bake, w, workers);
  bake(0, workers);
  for (std::thread& t : threads) t.join();
  atlasWidth_ = 1024;
  int x = 1, y = 1, shelf = 0;
  for (Glyph& g : glyphs) {
    // An empty pixel is kept between glyphs so linear filtering does not pick up a neighbour. A
    // 40-pixel glyph at x 990 would need 1031 columns, so it opens the next shelf at x 1.
    if (x + g.w + 1 > atlasWidth_) {
      x = 1;
      y += shelf + 1;
      shelf = 0;
    }
    g.ax = x;
    g.ay = y;
    x += g.w + 1;
    shelf = std::max(shelf, g.h);
  }
  atlasHeight_ = 1;
  while (atlasHeight_ < y + shelf + 1) atlasHeight_ *= 2;
  atlas_.assign(static_cast<size_t>(atlasWidth_) * atlasHeight_, 0);
  for (size_t i = 0; i < glyphs.size(); ++i) {
    const Glyph& g = glyphs[i];
    for (int row = 0; row < g.h; ++row) {
      std::copy_n(bitmaps[i].pixels + row * g.w, g.w, atlas_.begin() + (g.ay + row) * atlasWidth_ + g.ax);
    }
    if (bitmaps[i].pixels) stbtt_FreeSDF(bitmaps[i].pixels, nullptr);
  }
  glyphs_ = std::move(glyphs);
}

namespace {
// Written and read as raw memory, so a bake suits only builds with the same layout and byte order.
// glyphSize catches a Glyph that changed size; fields reordered at the same size need a new magic.
struct CacheHeader {
  char magic[8];
  uint64_t key;
  uint64_t check;  ///< of the glyphs and the atlas that follow, so a damaged bake is found
  uint32_t glyphCount, atlasWidth, atlasHeight, glyphSize;
};
constexpr char kCacheMagic[8] = {'L', 'V', 'S', 'D', 'F', '0', '0', '2'};

/// FNV-1a, 64 bits.
struct Fnv {
  uint64_t h = 1469598103934665603ull;
  void Mix(const void* p, size_t n) {
    for (size_t i = 0; i < n; ++i) h = (h ^ static_cast<const unsigned char*>(p)[i]) * 1099511628211ull;
  }
};

template <typename Glyphs>
uint64_t BakeCheck(const Glyphs& glyphs, const std::vector<uint8_t>& atlas) {
  Fnv fnv;
  fnv.Mix(glyphs.data(), glyphs.size() * sizeof glyphs[0]);
  fnv.Mix(atlas.data(), atlas.size());
  return fnv.h;
}
}  // namespace

uint64_t Font::CacheKey() const {
  // A hash of what identifies the font without reading all of it: its size, its table
  // directory (every table's own checksum) and its 'head' table (the whole file's checksum
  // adjustment, revision and dates); then the bake settings. A new font or setting misses.
  Fnv fnv;
  const auto mix = [&fnv](const void* p, size_t n) { fnv.Mix(p, n); };
  const auto mixBytes = [&](size_t at, size_t n) {
    if (at < data_.size()) mix(data_.data() + at, std::min(n, data_.size() - at));
  };
  const uint64_t size = data_.size();
  mix(&size, sizeof size);
  const stbtt_fontinfo* info = Info(info_);
  const size_t start = static_cast<size_t>(info->fontstart);
  // The table count is a big-endian 16-bit number four bytes into the font's header. With 18
  // tables, 12 + 16 * 18 covers the header and the directory, 300 bytes.
  const size_t tables = start + 5 < data_.size() ? (size_t{data_[start + 4]} << 8) | data_[start + 5] : 0;
  mixBytes(start, 12 + 16 * tables);
  constexpr size_t kHeadTable = 54;
  mixBytes(static_cast<size_t>(info->head), kHeadTable);
  // Other bake choices, such as the 1024-pixel atlas width, are not in the key; changing one needs
  // a new magic for old bakes to miss.
  const float bake = kBakeSize;
  const int padding = kPadding, first = kFirst, last = kLast;
  mix(&bake, sizeof bake);
  mix(&padding, sizeof padding);
  mix(&first, sizeof first);
  mix(&last, sizeof last);
  return fnv.h;
}

// Fills locals and moves them into the members only after the last check, so a refused file leaves
// the font ready for the next source.
bool Font::ReadBake(const std::string& file, std::string& why) {
  const InFile in(std::fopen(file.c_str(), "rb"));
  if (!in) {
    why = "cannot be read";
    return false;
  }
  CacheHeader header{};
  if (!ReadExactly(in.get(), &header, sizeof header) || std::memcmp(header.magic, kCacheMagic, sizeof kCacheMagic) != 0) {
    why = "is not a baked font atlas";
    return false;
  }
  if (header.key != CacheKey() || header.glyphCount != kLast - kFirst + 1 || header.glyphSize != sizeof(Glyph)) {
    why = "was baked from another font or with other settings";
    return false;
  }
  why = "is damaged";
  // Checked before allocating: the header can ask for an atlas of at most 4096 * 4096 bytes, 16
  // MB.
  if (header.atlasWidth == 0 || header.atlasWidth > 4096 || header.atlasHeight == 0 || header.atlasHeight > 4096) {
    return false;
  }
  std::vector<Glyph> glyphs(header.glyphCount);
  std::vector<uint8_t> atlas(static_cast<size_t>(header.atlasWidth) * header.atlasHeight);
  if (!ReadExactly(in.get(), glyphs.data(), glyphs.size() * sizeof(Glyph)) ||
      !ReadExactly(in.get(), atlas.data(), atlas.size()) || std::fgetc(in.get()) != EOF ||
      BakeCheck(glyphs, atlas) != header.check) {
    return false;
  }
  // A glyph that points outside the atlas would draw garbage: such a file is not used.
  const int w = static_cast<int>(header.atlasWidth), h = static_cast<int>(header.atlasHeight);
  for (size_t i = 0; i < glyphs.size(); ++i) {
    const Glyph& g = glyphs[i];
    // Find indexes by code point, so entry i has to be kFirst + i. A NaN advance would spread to
    // the pen position of each later glyph.
    if (g.codepoint != kFirst + static_cast<int>(i) || g.w < 0 || g.h < 0 || g.ax < 0 || g.ay < 0 ||
        g.ax + g.w > w || g.ay + g.h > h || !std::isfinite(g.advance)) {
      return false;
    }
  }
  glyphs_ = std::move(glyphs);
  atlas_ = std::move(atlas);
  atlasWidth_ = w;
  atlasHeight_ = h;
  why.clear();
  return true;
}

bool Font::WriteBake(const std::string& file, std::string& error) const {
  if (glyphs_.empty()) {
    error = "no font loaded to write a bake of";
    return false;
  }
  // Written aside and renamed into place, so a reader never sees half a file.
  std::error_code ec;
  const std::filesystem::path folder = std::filesystem::path(file).parent_path();
  if (!folder.empty()) std::filesystem::create_directories(folder, ec);
  // The process id keeps two processes from writing the same temporary, and staying in the same
  // folder keeps the rename within one file system.
  const std::string temporary = file + ".tmp" + std::to_string(::getpid());
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    CacheHeader header{};
    std::memcpy(header.magic, kCacheMagic, sizeof kCacheMagic);
    header.key = CacheKey();
    header.check = BakeCheck(glyphs_, atlas_);
    header.glyphCount = static_cast<uint32_t>(glyphs_.size());
    header.atlasWidth = static_cast<uint32_t>(atlasWidth_);
    header.atlasHeight = static_cast<uint32_t>(atlasHeight_);
    header.glyphSize = sizeof(Glyph);
    out.write(reinterpret_cast<const char*>(&header), sizeof header);
    out.write(reinterpret_cast<const char*>(glyphs_.data()), static_cast<std::streamsize>(glyphs_.size() * sizeof(Glyph)));
    out.write(reinterpret_cast<const char*>(atlas_.data()), static_cast<std::streamsize>(atlas_.size()));
    // Closing flushes, so a full disk shows in the stream's state before it is tested.
    out.close();
    if (!out) {
      std::filesystem::remove(temporary, ec);
      error = "cannot write " + file;
      return false;
    }
  }
  std::filesystem::rename(temporary, file, ec);
  if (ec) {
    error = "cannot write " + file + ": " + ec.message();
    std::filesystem::remove(temporary, ec);
    return false;
  }
  return true;
}

// Null only while no font is loaded. 'A' (65) is entry 33; U+FFFD is past kLast and becomes the
// question mark at entry 31.
const Font::Glyph* Font::Find(uint32_t codepoint) const {
  if (glyphs_.empty()) return nullptr;
  if (codepoint < kFirst || codepoint > kLast || glyphs_[codepoint - kFirst].glyphIndex == 0) {
    // Outside the baked range: show a question mark rather than nothing.
    return &glyphs_['?' - kFirst];
  }
  return &glyphs_[codepoint - kFirst];
}

// The result is in pixels at the bake size; callers scale it by size / kBakeSize.
float Font::Kern(const Glyph& a, const Glyph& b) const {
  return static_cast<float>(stbtt_GetGlyphKernAdvance(Info(info_), a.glyphIndex, b.glyphIndex)) * bakeScale_;
}

float Font::MeasureWidth(std::string_view text, float size) const {
  float width = 0;
  const float k = size / kBakeSize;
  const Glyph* previous = nullptr;
  for (size_t i = 0; i < text.size();) {
    const Glyph* g = Find(NextCodepoint(text, i));
    if (!g) break;
    if (previous) width += Kern(*previous, *g) * k;
    width += g->advance * k;
    previous = g;
  }
  return width;
}

// Appends to `out` without clearing it. Handles one line: a newline lies below kFirst and would
// come out as a question mark.
void Font::Layout(std::string_view text, float size, float x, float y, std::vector<GlyphQuad>& out) const {
  const float k = size / kBakeSize;
  const float iw = 1.0f / static_cast<float>(std::max(atlasWidth_, 1));
  const float ih = 1.0f / static_cast<float>(std::max(atlasHeight_, 1));
  const Glyph* previous = nullptr;
  for (size_t i = 0; i < text.size();) {
    const Glyph* g = Find(NextCodepoint(text, i));
    if (!g) break;
    if (previous) x += Kern(*previous, *g) * k;
    if (g->w > 0 && g->h > 0) {
      GlyphQuad q;
      // With k 0.5, y 100, yoff -20 and h 24, the quad runs from y1 110 down to y0 98.
      q.x0 = x + g->xoff * k;
      q.x1 = q.x0 + static_cast<float>(g->w) * k;
      q.y1 = y - g->yoff * k;  // bitmap rows run down from yoff (above the baseline when negative)
      q.y0 = q.y1 - static_cast<float>(g->h) * k;
      q.u0 = static_cast<float>(g->ax) * iw;
      q.u1 = static_cast<float>(g->ax + g->w) * iw;
      q.v0 = static_cast<float>(g->ay + g->h) * ih;  // bottom of the quad
      q.v1 = static_cast<float>(g->ay) * ih;
      out.push_back(q);
    }
    x += g->advance * k;
    previous = g;
  }
}

unsigned Font::UploadTexture() {
  if (texture_ || atlas_.empty()) return texture_;
  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  // Rows are tightly packed single bytes, and an atlas read from a file may have a width that is
  // not a multiple of 4, the default alignment.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlasWidth_, atlasHeight_, 0, GL_RED, GL_UNSIGNED_BYTE, atlas_.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return texture_;
}

}  // namespace lv
