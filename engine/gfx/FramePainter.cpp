/*
 * Draws a DrawList into the framebuffer that is bound on entry: the sky, then opaque and
 * see-through meshes, then quads in the world, then the overlay in pixels. With multisampling the
 * whole frame goes to a target of the painter's own and is resolved into the entry framebuffer at
 * the end. The mesh programs and the world batch are built on first use, and one that fails costs
 * only its own part of the picture. Construction and painting both need a current GL context.
 */
#include "engine/gfx/FramePainter.h"

#include <GLES3/gl3.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <string>

#include "engine/core/Log.h"

#include "engine/gfx/GpuMesh.h"

namespace lv {

namespace {
const char* kMeshVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec3 vNormal;
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  // Inverse-transpose keeps normals right under non-uniform scale.
  vNormal = mat3(transpose(inverse(uModel))) * aNormal;
  gl_Position = uViewProjection * world;
}
)";

// Without FADES defined for meshes wholly nearer than the fade: a software rasteriser
// pays for the fade's instructions on every pixel even where it leaves them as they are.
const char* kMeshFragment = R"(precision highp float;
in vec3 vWorld;
in vec3 vNormal;
uniform vec4 uBase;
uniform vec4 uEmission;
uniform int uUnlit;
uniform vec3 uLightDirection;
uniform vec4 uLightColour;
uniform vec4 uAmbient;
uniform vec3 uCamera;
uniform int uFogShape;
uniform vec4 uFogColour;
uniform vec3 uFog;  // start, end, density
#ifdef FADES
// Towards the draw distance the world fades into the sky behind it: from, to, and the
// height of the view in pixels, over which the sky runs bottom to top.
uniform vec3 uFade;
uniform vec4 uSkyBottom;
uniform vec4 uSkyTop;
#endif
out vec4 fragColour;
void main() {
  vec3 n = normalize(vNormal);
  vec3 toEye = normalize(uCamera - vWorld);
  // Open surfaces (the road, the veil) are seen from either side: light the side in view.
  if (dot(n, toEye) < 0.0) n = -n;
  float diffuse = max(dot(n, -uLightDirection), 0.0);
  // Hemisphere ambient: faces turned to the sky get more of it than faces turned to the
  // ground, so shapes keep their volume even where the sun does not reach them.
  vec3 ambient = uAmbient.rgb * mix(0.7, 1.15, n.y * 0.5 + 0.5);
  // A rim of light round the silhouette sets shapes off from a pale background.
  float rim = pow(1.0 - max(dot(n, toEye), 0.0), 3.0) * 0.3;
  vec3 light = uUnlit == 1 ? vec3(1.0) : ambient + uLightColour.rgb * (diffuse + rim);
  vec3 colour = uBase.rgb * light + uEmission.rgb;
  float d = distance(vWorld, uCamera);
  if (uFogShape > 0) {
    float keep;
    if (uFogShape == 1) keep = clamp((uFog.y - d) / max(uFog.y - uFog.x, 0.0001), 0.0, 1.0);
    else if (uFogShape == 2) keep = exp(-uFog.z * d);
    else keep = exp(-(uFog.z * d) * (uFog.z * d));
    colour = mix(uFogColour.rgb, colour, keep);
  }
#ifdef FADES
  vec3 sky = mix(uSkyBottom.rgb, uSkyTop.rgb, clamp(gl_FragCoord.y / uFade.z, 0.0, 1.0));
  colour = mix(colour, sky, smoothstep(uFade.x, uFade.y, d));
#endif
  fragColour = vec4(colour, uBase.a);
}
)";
// GLSL wants #version before anything else, and the define before the #ifdefs that test it, so
// both go in front of the shared source.
std::string MeshFragment(bool fades) {
  return std::string("#version 300 es\n") + (fades ? "#define FADES 1\n" : "") + kMeshFragment;
}
}  // namespace

namespace {
// Rasterisers that run on the CPU: there four samples a pixel cost more than twice the
// frame (see the frame-drawing benchmark), which a 60 Hz frame cannot spare.
bool DrawsInSoftware() {
#ifdef __EMSCRIPTEN__
  // A page's GL names no renderer ("WebKit WebGL"); the browser tells the one behind it
  // when asked through its debug extension.
  char name[256] = {};
  // Without the extension the name stays empty, matches nothing below, and the page counts as
  // drawn by hardware.
  EM_ASM({
    var info = GLctx.getExtension('WEBGL_debug_renderer_info');
    var text = info ? GLctx.getParameter(info.UNMASKED_RENDERER_WEBGL) : null;
    stringToUTF8(text ? String(text) : "", $0, $1);
  }, name, sizeof name);
#else
  const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  if (!name) return false;
#endif
  const std::string renderer(name);
  for (const char* software : {"llvmpipe", "softpipe", "SwiftShader", "Software Rasterizer"})
    if (renderer.find(software) != std::string::npos) return true;
  return false;
}
}  // namespace

// Only the screen batch is required: if it fails, ready_ is not set and Paint draws nothing.
// `inSoftware` keeps multisampling even where the driver draws in software.
FramePainter::FramePainter(int samples, bool inSoftware) : wantedSamples_(samples) {
  if (!screen_.Build()) {
    error_ = screen_.Error();
    return;
  }
  ready_ = true;
  if (wantedSamples_ > 1 && !inSoftware && DrawsInSoftware()) {
    Log::Message("renderer: the GL driver draws in software, where multisampling costs more than a frame allows; "
                 "edges are drawn without it");
  } else if (wantedSamples_ > 1) {
    GLint most = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    // Asking for 8 where the driver allows 4 gives 4. A result under 2 becomes 0, and BindTarget
    // then leaves the shown framebuffer bound.
    samples_ = std::min(wantedSamples_, static_cast<int>(most));
    if (samples_ < 2) {
      samples_ = 0;
      Log::Message("renderer: the GL driver offers no multisampling; edges are drawn without it");
    }
  }
}

FramePainter::~FramePainter() { ReleaseTarget(); }

void FramePainter::ReleaseTarget() {
  if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
  if (colourBuffer_) glDeleteRenderbuffers(1, &colourBuffer_);
  if (depthBuffer_) glDeleteRenderbuffers(1, &depthBuffer_);
  framebuffer_ = colourBuffer_ = depthBuffer_ = 0;
  targetWidth_ = targetHeight_ = 0;
}

// True when the multisampled target is bound and Paint has to resolve it; false when drawing goes
// straight to the shown framebuffer. The target is kept until the size changes.
bool FramePainter::BindTarget(int width, int height) {
  if (samples_ < 2) return false;
  if (framebuffer_ && targetWidth_ == width && targetHeight_ == height) {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    return true;
  }
  ReleaseTarget();
  glGenFramebuffers(1, &framebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glGenRenderbuffers(1, &colourBuffer_);
  glBindRenderbuffer(GL_RENDERBUFFER, colourBuffer_);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_RGBA8, width, height);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colourBuffer_);
  glGenRenderbuffers(1, &depthBuffer_);
  glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer_);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_DEPTH_COMPONENT24, width, height);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthBuffer_);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    // Some drivers list sample counts they cannot back; drawing goes on without them.
    Log::Message("renderer: a " + std::to_string(samples_) +
                 "-sample framebuffer is not supported here; edges are drawn without multisampling");
    // Deleting the bound framebuffer makes GL fall back to 0, so the shown one is bound again.
    // samples_ at 0 stops later frames from trying once more.
    ReleaseTarget();
    samples_ = 0;
    glBindFramebuffer(GL_FRAMEBUFFER, shownFramebuffer_);
    return false;
  }
  targetWidth_ = width;
  targetHeight_ = height;
  return true;
}

void FramePainter::Resolve(int width, int height) {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(shownFramebuffer_));
  glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  // The samples are spent once resolved: tile-based phone GPUs then skip writing them out.
  const GLenum spent[] = {GL_COLOR_ATTACHMENT0, GL_DEPTH_ATTACHMENT};
  // Comes after the blit and while the target is still bound for reading, as invalidating earlier
  // would lose the picture.
  glInvalidateFramebuffer(GL_READ_FRAMEBUFFER, 2, spent);
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(shownFramebuffer_));
}

// Each variant is built at most once: `failed` stops a broken shader from being compiled and
// logged every frame. On null, Paint skips the meshes or falls back to the plain program.
GlProgram* FramePainter::MeshProgram(bool fades) {
  LazyProgram& lazy = fades ? fadingProgram_ : meshProgram_;
  if (!lazy.built && !lazy.failed) {
    lazy.built = lazy.program.Build(kMeshVertex, MeshFragment(fades).c_str());
    lazy.failed = !lazy.built;
    if (lazy.failed) {
      Log::Error("renderer: " + lazy.program.Error() +
                 (fades ? "; far meshes are drawn without fading into the sky" : "; meshes are not drawn"));
    }
  }
  return lazy.built ? &lazy.program : nullptr;
}

QuadBatch& FramePainter::World() {
  if (!world_.Built() && !world_.Build()) {
    Log::Error("renderer: " + world_.Error() + "; shadows, trails and sparks are not drawn");
  }
  return world_;
}

int FramePainter::ProgramsBuilt() const {
  return (screen_.Ready() ? 1 : 0) + (world_.Ready() ? 1 : 0) + (meshProgram_.built ? 1 : 0) +
         (fadingProgram_.built ? 1 : 0);
}

// GL state set here carries over to the caller: after a drawn frame the depth test and blending
// are off and depth writes are on.
void FramePainter::Paint(const DrawList& list, int width, int height, unsigned atlas) {
  if (!ready_ || width <= 0 || height <= 0) return;
  GLint shown = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &shown);
  // Set before BindTarget, which returns to this framebuffer if its own cannot be made. It is
  // asked for each frame, as the caller may have something other than 0 bound.
  shownFramebuffer_ = static_cast<unsigned>(shown);
  const bool multisampled = BindTarget(width, height);
  glViewport(0, 0, width, height);
  const Color& bg = list.sky.background;
  glClearColor(bg.r, bg.g, bg.b, 1);
  // glClear obeys the depth mask: with writes off the old depths would stay.
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  // One unit is one pixel, with the origin at the bottom left and y up, the direction in which
  // Font::Layout places its quads.
  const Mat4 screen = glm::ortho(0.0f, static_cast<float>(width), 0.0f, static_cast<float>(height), -1.0f, 1.0f);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  // Drawn with the depth test off, which also stops depth writes, so the meshes that follow cover
  // the sky at whatever distance they are.
  if (list.sky.gradient) {
    sky_.clear();
    AddRect(sky_, 0, 0, static_cast<float>(width), static_cast<float>(height), list.sky.bottom, list.sky.top);
    screen_.Draw(sky_, screen, atlas);
  }

  const Mat4 viewProjection = list.view.projection * list.view.view;
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  // No face culling: the world's mirror (y up, +z forward) flips the winding on screen,
  // and open meshes (the road, the veil, planes) are seen from both sides.
  const auto setUp = [&](GlProgram& program) {
    program.Use();
    program.Set("uViewProjection", viewProjection);
    // Must not be zero length, which would normalise to NaN. It points from the light into the
    // scene; the shader negates it.
    program.Set("uLightDirection", glm::normalize(list.light.direction));
    const Color& lc = list.light.colour;
    const float k = list.light.intensity;
    program.Set("uLightColour", Color{lc.r * k, lc.g * k, lc.b * k, 1});
    program.Set("uAmbient", list.light.ambient);
    program.Set("uCamera", list.view.position);
    // The shader reads 0 as no fog, 1 as linear, 2 as exponential and anything above as squared
    // exponential. Linear fog from 50 to 150 keeps half the colour at distance 100.
    program.Set("uFogShape", list.fog.enabled ? static_cast<int>(list.fog.shape) : 0);
    program.Set("uFogColour", list.fog.colour);
    program.Set("uFog", Vec3{list.fog.start, list.fog.end, list.fog.density});
  };
  GlProgram* plain = list.meshes.empty() ? nullptr : MeshProgram(false);
  const bool anyFades = std::any_of(list.meshes.begin(), list.meshes.end(), [](const MeshItem& m) { return m.fades; });
  GlProgram* fading = plain && anyFades ? MeshProgram(true) : nullptr;
  if (fading) {
    setUp(*fading);
    fading->Set("uFade", Vec3{list.view.fadeFrom, list.view.drawDistance, static_cast<float>(height)});
    // Without a gradient both ends take the clear colour, so faded meshes still melt into what is
    // behind them.
    fading->Set("uSkyBottom", list.sky.gradient ? list.sky.bottom : list.sky.background);
    fading->Set("uSkyTop", list.sky.gradient ? list.sky.top : list.sky.background);
  }
  // Comes after the fading program, so plain is the one left in use and `current` starts out true.
  if (plain) setUp(*plain);
  GlProgram* current = plain;
  // Opaque meshes first; see-through ones blend over them without hiding what lies behind.
  for (int pass = 0; plain && pass < 2; ++pass) {
    const bool blended = pass == 1;
    if (blended) {
      glEnable(GL_BLEND);
      // Alpha has its own factors so that an opaque target stays opaque: alpha 0.5 over 1 gives
      // 0.5 + 1 * 0.5 = 1, where SRC_ALPHA would give 0.75.
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      glDepthMask(GL_FALSE);
    }
    for (const MeshItem& item : list.meshes) {
      // Puts each mesh in exactly one pass: base alpha 1 is drawn in the first, 0.5 in the second.
      if (!item.mesh || (item.base.a < 0.999f) != blended) continue;
      GlProgram* program = item.fades && fading ? fading : plain;
      if (program != current) {
        program->Use();
        current = program;
      }
      program->Set("uModel", item.model);
      program->Set("uBase", item.base);
      program->Set("uEmission", item.emission);
      program->Set("uUnlit", item.unlit ? 1 : 0);
      item.mesh->Draw(item.firstIndex, item.indexCount);
    }
  }

  // Set again because the mesh passes may not have run. World quads are depth tested, so opaque
  // meshes hide them, but they write no depth and so do not cut each other off.
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  if (!list.world.empty()) World().Draw(list.world, viewProjection, atlas);

  glDisable(GL_DEPTH_TEST);
  screen_.Draw(list.overlay, screen, atlas);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  // Comes last, so the overlay is resolved along with the scene.
  if (multisampled) Resolve(width, height);
}

}  // namespace lv
