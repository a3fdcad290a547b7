// Programs built through the real GL ES driver (offscreen): a sound pair links, and a stage
// that does not compile, or a pair that does not link, is refused with the driver's log
// named after the step that failed.
#include <gtest/gtest.h>

#include <string>

#include "engine/gfx/GlProgram.h"
#include "engine/gfx/RenderWindow.h"

namespace lv {
namespace {

constexpr const char* kVertex = R"(#version 300 es
in vec3 aPosition;
out vec3 vColour;
void main() { vColour = aPosition; gl_Position = vec4(aPosition, 1.0); }
)";
constexpr const char* kFragment = R"(#version 300 es
precision mediump float;
in vec3 vColour;
uniform vec4 uTint;
out vec4 fragColour;
void main() { fragColour = vec4(vColour, 1.0) * uTint; }
)";

class GlProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WindowSettings settings;
    settings.offscreen = true;
    ASSERT_TRUE(window.Open(settings)) << window.Error();
  }
  RenderWindow window;
};

TEST_F(GlProgramTest, ASoundPairLinks) {
  GlProgram program;
  EXPECT_TRUE(program.Build(kVertex, kFragment)) << program.Error();
  EXPECT_TRUE(program.Error().empty());
}

struct Broken {
  const char* vertex;
  const char* fragment;
  const char* step;  ///< what the error starts with
};

class GlProgramRefusalTest : public GlProgramTest, public ::testing::WithParamInterface<Broken> {};

TEST_P(GlProgramRefusalTest, IsRefusedWithTheLogOfTheStepThatFailed) {
  GlProgram program;
  EXPECT_FALSE(program.Build(GetParam().vertex, GetParam().fragment));
  EXPECT_EQ(program.Error().rfind(GetParam().step, 0), 0u) << program.Error();
  EXPECT_GT(program.Error().size(), std::string(GetParam().step).size()) << "the driver's log is kept";
}

constexpr const char* kVertexTypo = "#version 300 es\nvoid main() { gl_Position = vec4(1.0) * undefinedThing; }\n";
constexpr const char* kFragmentTypo = "#version 300 es\nprecision mediump float;\nout vec4 c;\nvoid main() { c = 1; }\n";
// Compiles, but reads a varying the vertex stage does not write.
constexpr const char* kFragmentUnmatched = R"(#version 300 es
precision mediump float;
in vec3 vElsewhere;
out vec4 fragColour;
void main() { fragColour = vec4(vElsewhere, 1.0); }
)";

INSTANTIATE_TEST_SUITE_P(Steps, GlProgramRefusalTest,
                         ::testing::Values(Broken{kVertexTypo, kFragment, "vertex shader: "},
                                           Broken{kVertex, kFragmentTypo, "fragment shader: "},
                                           Broken{kVertex, kFragmentUnmatched, "link: "}));

}  // namespace
}  // namespace lv
