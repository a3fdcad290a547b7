/*
 * Streams lists of coloured triangles to GL and draws them with one shader per layer. Build
 * compiles the program, records the vertex layout and, for the world layer, uploads the particle
 * sprite; until it has succeeded, Draw does nothing. Each Draw copies its whole list into one
 * reused vertex buffer and issues a single call, with a shade number in the vertices choosing the
 * look, so different looks can mix in list order. Blending and depth state are left as the caller
 * set them.
 */
#include "engine/gfx/QuadBatch.h"

#include <GLES3/gl3.h>

#include <cstddef>
#include <string>

#include "engine/gfx/ParticleSprite.h"

namespace lv {

namespace {
// The shade number travels as a float: adding 0.5 before truncation makes 1.9999 a 2, and `flat`
// keeps it from being interpolated. One vertex decides for the whole triangle, so its three
// vertices should carry the same number.
const char* kVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColour;
layout(location = 3) in vec4 aOutline;
layout(location = 4) in vec2 aShade;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColour;
out vec4 vOutline;
flat out int vShade;
out float vParam;
void main() {
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
  vUv = aUv;
  vColour = aColour;
  vOutline = aOutline;
  vShade = int(aShade.x + 0.5);
  vParam = aShade.y;
}
)";

// What every layer's fragment shader starts and ends with: the vertex shader's outputs,
// the one texture the layer samples, and fully clear pixels left out of the depth buffer.
const char* kFragmentHead = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColour;
in vec4 vOutline;
flat in int vShade;
in float vParam;
uniform sampler2D uTexture;
out vec4 fragColour;
void main() {
)";
// Closes the `main` that the head opened. The threshold of 0.002 is about half a step of an 8-bit
// channel, so what is dropped would hardly have shown.
const char* kFragmentTail = R"(
  if (fragColour.a <= 0.002) discard;
}
)";

// The screen: signed-distance text with an outline, else flat colour.
const char* kScreenShading = R"(
  if (vShade == 2) {
    float d = texture(uTexture, vUv).r;
    float w = max(fwidth(d), 0.01) * 0.75;
    float fill = vColour.a * smoothstep(0.5 - w, 0.5 + w, d);
    float edge = 0.5 - vParam;
    float outline = vOutline.a * smoothstep(edge - w, edge + w, d);
    float a = fill + outline * (1.0 - fill);
    vec3 rgb = (vColour.rgb * fill + vOutline.rgb * outline * (1.0 - fill)) / max(a, 0.0001);
    fragColour = vec4(rgb, a);
  } else {
    fragColour = vColour;
  }
)";

// The world: the particle sprite, a soft round spot, else flat colour.
const char* kWorldShading = R"(
  if (vShade == 3) {
    fragColour = vec4(vColour.rgb, vColour.a * texture(uTexture, vUv * 0.5 + 0.5).a);
  } else if (vShade == 1) {
    float r = length(vUv);
    float a = 1.0 - smoothstep(vParam, 1.0, r);
    fragColour = vec4(vColour.rgb, vColour.a * a);
  } else {
    fragColour = vColour;
  }
)";

// The shading part runs between head and tail and has to set `fragColour` on every path, as the
// tail tests it. A layer knows only its own shades: number 3 on the screen layer comes out as flat
// colour.
std::string FragmentSource(QuadLayer layer) {
  return std::string(kFragmentHead) + (layer == QuadLayer::Screen ? kScreenShading : kWorldShading) + kFragmentTail;
}
}  // namespace

QuadBatch::QuadBatch(QuadLayer layer) : layer_(layer) {}

bool QuadBatch::Build() {
  if (built_) return ready_;
  // Set before compiling, so a failed build is remembered and later calls return false without
  // compiling again.
  built_ = true;
  ready_ = program_.Build(kVertex, FragmentSource(layer_).c_str());
  if (!ready_) return false;
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  // The attribute numbers below have to match the `layout(location)` lines of the vertex shader,
  // and the offsets follow QuadVertex. Each pointer call also captures the buffer bound above, so
  // Draw only needs the vertex array object to read from it.
  const GLsizei stride = sizeof(QuadVertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(QuadVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(QuadVertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(QuadVertex, colour)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(QuadVertex, outline)));
  glEnableVertexAttribArray(4);
  glVertexAttribPointer(4, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(QuadVertex, shade)));
  glBindVertexArray(0);
  // The screen layer samples the atlas handed to Draw, so it makes no texture of its own.
  if (layer_ == QuadLayer::Screen) return true;

  glGenTextures(1, &sprite_);
  glBindTexture(GL_TEXTURE_2D, sprite_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  const std::vector<Image> levels = MakeParticleSpriteLevels();
  // Every level down to 1 × 1 is needed: with a mipmap filter, GL treats a texture lacking one as
  // incomplete and does not sample its image.
  for (size_t i = 0; i < levels.size(); ++i) {
    glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(i), GL_RGBA8, levels[i].width, levels[i].height, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, levels[i].pixels.data());
  }
  // Mipmapped, so a spark a few pixels across stays a soft dot instead of shimmering.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // Clamped so that filtering at one edge of the spot does not blend in texels from the opposite
  // edge.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glBindTexture(GL_TEXTURE_2D, 0);
  return true;
}

// The checks cover what was never made: no sprite on the screen layer, and nothing at all if Build
// did not run or failed.
QuadBatch::~QuadBatch() {
  if (sprite_) glDeleteTextures(1, &sprite_);
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
}

// `vertices` is a plain triangle list, three vertices to a triangle. `atlas` matters only to the
// screen layer; the world layer binds its own sprite instead.
void QuadBatch::Draw(const QuadList& vertices, const Mat4& viewProjection, unsigned atlas) {
  if (!ready_ || vertices.empty()) return;
  program_.Use();
  program_.Set("uViewProjection", viewProjection);
  program_.Set("uTexture", 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, layer_ == QuadLayer::Screen ? atlas : sprite_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  const size_t bytes = vertices.size() * sizeof(QuadVertex);
  // Grows to twice the need, so slowly growing lists rarely reallocate: 1000 bytes reserve 2000, a
  // later 1500 fits, and 2001 reserves 4002. The storage never shrinks.
  if (bytes > capacity_) {
    capacity_ = bytes * 2;
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr, GL_DYNAMIC_DRAW);
  }
  // Overwrites only the start of the buffer; older data beyond it is not drawn, as the call below
  // counts this list's vertices.
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices.data());
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
  glBindVertexArray(0);
}

}  // namespace lv
