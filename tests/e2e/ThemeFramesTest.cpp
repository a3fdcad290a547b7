// Every shipped theme as the player sees it, drawn offscreen through the real renderer at
// the phone's portrait size: each label's letters against what is drawn behind and around
// it, the things on the road against the road, and the veil free of depth specks.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "content/characters/RoadBuilder.h"
#include "content/game/GameContent.h"
#include "content/game/SkinDressing.h"
#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/PreferenceStore.h"
#include "engine/gfx/Font.h"
#include "engine/gfx/FontMetrics.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/RenderWindow.h"
#include "engine/gfx/SceneRenderer.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/spline/Spline.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UIGroup.h"
#include "engine/ui/UIRect.h"
#include "game/effects/TextPopUp.h"
#include "game/gameplay/CuttingController.h"
#include "game/gameplay/PlayerBehaviour.h"
#include "game/skins/ColorContrast.h"
#include "game/skins/SkinsManager.h"
#include "tests/e2e/GameSession.h"

namespace lv::e2e {
namespace {

using namespace color_contrast;

constexpr int kThemes = 5;  // the shipped themes, one a level from the first

struct PixelBox {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // [x0, x1) × [y0, y1), from the lower left
  bool Empty() const { return x1 <= x0 || y1 <= y0; }
};

PixelBox Grown(const ScreenRect& r, int margin, const Image& frame) {
  return {std::max(0, static_cast<int>(r.min.x) - margin), std::max(0, static_cast<int>(r.min.y) - margin),
          std::min(frame.width, static_cast<int>(r.Max().x) + margin),
          std::min(frame.height, static_cast<int>(r.Max().y) + margin)};
}

bool Close(const Color& a, const Color& b, float tolerance) {
  return std::fabs(a.r - b.r) <= tolerance && std::fabs(a.g - b.g) <= tolerance && std::fabs(a.b - b.b) <= tolerance;
}

float Distance(const Color& a, const Color& b) { return glm::length(Vec3{a.r - b.r, a.g - b.g, a.b - b.b}); }

/// The value below which `share` of `values` lie.
float Percentile(std::vector<float> values, float share) {
  if (values.empty()) return 0;
  const auto k = static_cast<size_t>(share * static_cast<float>(values.size() - 1));
  std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(k), values.end());
  return values[k];
}

/// One launch of the game at a theme's level, with the renderer drawing what its camera sees.
class ThemedGame {
 public:
  ThemedGame(int level, bool autopilot, Font& font) : metrics_(font) {
    engine_.SetPrefs(std::make_unique<PreferenceStore>());
    engine_.Prefs().SetInt("Level", level);
    Input::Of(engine_).SetScreen(kWidth, kHeight, Input::kFallbackDpi);
    TextMetrics::Of(engine_).Install(&metrics_);
    SceneRendererSettings settings;
    settings.shadowTags.clear();  // things on the road are measured by their own pixels alone
    renderer_ = std::make_unique<SceneRenderer>(settings, font);
    GameOptions options;
    options.contentDir = fs::path(LV_SOURCE_DIR) / "content";
    options.autopilot = autopilot;
    startError = StartGame(engine_, options).value_or("");
  }
  static constexpr int kWidth = 540, kHeight = 960;

  Engine& Get() { return engine_; }
  std::string startError;

  /// Ticks until `ready` holds (false after `limit` frames).
  template <class F>
  bool RunUntil(F ready, int limit = 60 * 60) {
    for (int i = 0; i < limit && !engine_.IsQuitting(); ++i) {
      engine_.Tick(1.0f / 60);
      if (ready()) return true;
    }
    return false;
  }
  Image Draw() {
    renderer_->Render(engine_, kWidth, kHeight);
    return Image::ReadFramebuffer(kWidth, kHeight);
  }
  Camera& MainCamera() { return *Camera::Main(engine_); }
  std::string Theme() {
    Skin* skin = SkinsManager::Instance() ? SkinsManager::Instance()->ActiveSkin() : nullptr;
    return skin ? skin->name : "?";
  }

  /// The group of a screen ("ReadyToPlay", "Playing", "Result") when fully shown.
  bool Shown(const char* screen) {
    for (UIGroup* group : engine_.FindObjectsOfType<UIGroup>())
      if (group->Owner().Name() == screen) return group->IsActiveAndEnabled() && UIGroup::EffectiveAlpha(group->Owner()) > 0.99f;
    return false;
  }

 private:
  Engine engine_;
  FontMetrics metrics_;
  std::unique_ptr<SceneRenderer> renderer_;
};

class ThemeFramesTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    window_ = new RenderWindow;
    WindowSettings settings;
    settings.offscreen = true;
    if (!window_->Open(settings)) return;
    font_ = new Font;
    font_->Load(LV_SOURCE_DIR "/assets/fonts/DejaVuSans.ttf");
  }
  static void TearDownTestSuite() {
    delete font_;
    delete window_;
    font_ = nullptr;
    window_ = nullptr;
  }
  void SetUp() override {
    ASSERT_TRUE(window_->IsOpen()) << window_->Error();
    ASSERT_TRUE(font_->IsLoaded()) << font_->Error();
  }
  static RenderWindow* window_;
  static Font* font_;
};
RenderWindow* ThemeFramesTest::window_ = nullptr;
Font* ThemeFramesTest::font_ = nullptr;

struct LabelReading {
  std::string text;
  int glyphs = 0;      ///< pixels of the letters' own colour that the label put there
  int surround = 0;    ///< pixels two steps from the letters: their outline, or what lies behind
  float contrast = 0;  ///< of the letters against 90 % of those
};

/// Reads every fully shown label of the frame. The letters are the pixels the label put
/// there that lean to its colour; their colour is read where it is pure. What they are
/// read against is the ring of pixels two steps out from them in the frame as drawn (the
/// step between is the soft edge): the outline where the label has one, else the background.
std::vector<LabelReading> ReadLabels(Engine& engine, ThemedGame& game) {
  std::vector<TextLabel*> labels;
  for (TextLabel* label : engine.FindObjectsOfType<TextLabel>()) {
    if (!label->IsActiveAndEnabled() || label->text.empty() || label->DrawColor().a < 0.99f) continue;
    if (!label->GetComponent<UIRect>()) continue;
    labels.push_back(label);
  }
  const Image drawn = game.Draw();
  for (TextLabel* label : labels) label->SetEnabled(false);
  const Image bare = game.Draw();
  for (TextLabel* label : labels) label->SetEnabled(true);

  std::vector<LabelReading> readings;
  for (TextLabel* label : labels) {
    // Punch-scaled pop-ups overflow their box: look a little beyond it.
    const PixelBox box = Grown(label->GetComponent<UIRect>()->GetScreenRect(), 16, drawn);
    if (box.Empty()) continue;
    LabelReading reading;
    reading.text = label->GetComponent<TextPopUp>() ? "pop-up " + label->text : label->text;
    const Color fill = label->DrawColor();
    const int w = box.x1 - box.x0, h = box.y1 - box.y0;
    std::vector<char> glyph(static_cast<size_t>(w) * h, 0);
    double luminance = 0;
    for (int y = box.y0; y < box.y1; ++y) {
      for (int x = box.x0; x < box.x1; ++x) {
        const Color a = drawn.At(x, y), b = bare.At(x, y);
        // A letter pixel: put there by the label, and nearer its colour than to what was
        // there or to the outline over it.
        const float toFill = Distance(a, fill);
        if (Close(a, b, 0.08f) || toFill >= Distance(a, b) || toFill >= Distance(a, Over(label->outlineColor, b)))
          continue;
        glyph[static_cast<size_t>(y - box.y0) * w + (x - box.x0)] = 1;
        if (!Close(a, fill, 0.03f)) continue;  // the letters' own colour, not their soft edge
        ++reading.glyphs;
        luminance += RelativeLuminance(a);
      }
    }
    if (reading.glyphs == 0) {
      readings.push_back(reading);
      continue;
    }
    const float letters = static_cast<float>(luminance / reading.glyphs);
    const auto isGlyph = [&](int x, int y) {
      return x >= 0 && y >= 0 && x < w && y < h && glyph[static_cast<size_t>(y) * w + x];
    };
    std::vector<float> contrasts;
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        if (isGlyph(x, y)) continue;
        // Next to a letter pixel (one step, diagonals too), or two steps out from one (two
        // pixels straight or a knight's move: no farther than the outline reaches).
        bool near = false, ring = false;
        for (int dy = -2; dy <= 2; ++dy) {
          for (int dx = -2; dx <= 2; ++dx) {
            const int d2 = dx * dx + dy * dy;
            if (d2 == 0 || d2 == 8 || !isGlyph(x + dx, y + dy)) continue;
            (d2 <= 2 ? near : ring) = true;
          }
        }
        if (!ring || near) continue;
        contrasts.push_back(ContrastRatio(letters, RelativeLuminance(drawn.At(box.x0 + x, box.y0 + y))));
      }
    }
    reading.surround = static_cast<int>(contrasts.size());
    reading.contrast = Percentile(contrasts, 0.1f);
    readings.push_back(reading);
  }
  return readings;
}

void ExpectReadable(const std::vector<LabelReading>& readings, const std::string& where) {
  for (const LabelReading& r : readings) {
    ASSERT_GT(r.glyphs, 12) << where << ": the letters of \"" << r.text << "\" cannot be told from what surrounds them";
    EXPECT_GE(r.contrast, kReadableText) << where << ": \"" << r.text << "\"";
  }
}

TEST_F(ThemeFramesTest, EveryLabelReadsInEveryTheme) {
  for (int level = 1; level <= kThemes; ++level) {
    ThemedGame game(level, true, *font_);
    ASSERT_EQ(game.startError, "");
    Engine& engine = game.Get();
    ASSERT_TRUE(game.RunUntil([&] { return game.Shown("ReadyToPlay"); })) << "level " << level;
    const std::string theme = game.Theme();
    const std::vector<LabelReading> ready = ReadLabels(engine, game);
    EXPECT_GE(ready.size(), 2u) << theme;
    ExpectReadable(ready, theme + ", start screen");

    // Through the run: the score counting, and each pop-up caught while fully shown.
    ASSERT_TRUE(game.RunUntil([&] { return game.Shown("Playing"); }));
    const auto poppedUp = [&] {
      for (TextPopUp* popUp : engine.FindObjectsOfType<TextPopUp>()) {
        const TextLabel* label = popUp->GetComponent<TextLabel>();
        if (label && label->IsActiveAndEnabled() && label->DrawColor().a > 0.99f) return true;
      }
      return false;
    };
    int popUps = 0, moments = 0;
    for (int frame = 0; game.Shown("Playing") && frame < 60 * 60; ++frame) {
      game.RunUntil([] { return true; }, 1);
      const bool popUp = popUps < 3 && poppedUp();
      if (!popUp && frame % 90 != 45) continue;
      const std::vector<LabelReading> playing = ReadLabels(engine, game);
      popUps += static_cast<int>(std::count_if(playing.begin(), playing.end(),
                                               [](const LabelReading& r) { return r.text.starts_with("pop-up"); }));
      ++moments;
      ExpectReadable(playing, theme + ", playing");
    }
    EXPECT_GT(moments, 2) << theme;
    EXPECT_GT(popUps, 0) << theme << ": no pop-up was measured";

    ASSERT_TRUE(game.RunUntil([&] { return game.Shown("Result"); })) << theme << ": the level did not end";
    const std::vector<LabelReading> result = ReadLabels(engine, game);
    EXPECT_GE(result.size(), 3u) << theme;
    ExpectReadable(result, theme + ", result screen");
  }
}

/// The screen box of everything `object` and its children draw.
PixelBox ScreenBox(Camera& camera, const SceneObject& object, const Image& frame) {
  Vec2 lo{1e9f}, hi{-1e9f};
  bool any = false;
  for (Renderer* r : object.GetComponentsInChildren<Renderer>()) {
    const Bounds b = r->WorldBounds();
    for (int i = 0; i < 8; ++i) {
      const Vec3 corner{i & 1 ? b.Max().x : b.Min().x, i & 2 ? b.Max().y : b.Min().y, i & 4 ? b.Max().z : b.Min().z};
      const Vec3 p = camera.WorldToScreenPoint(corner);
      if (p.z <= 0) continue;
      lo = glm::min(lo, Vec2(p));
      hi = glm::max(hi, Vec2(p));
      any = true;
    }
  }
  if (!any) return {};
  return {std::max(0, static_cast<int>(lo.x)), std::max(0, static_cast<int>(lo.y)),
          std::min(frame.width, static_cast<int>(hi.x) + 1), std::min(frame.height, static_cast<int>(hi.y) + 1)};
}

struct ItemReading {
  int pixels = 0;
  float deltaE = 0;  ///< between the item's mean colour and the mean of the road it covers
};

ItemReading ReadItem(Camera& camera, SceneObject& item, const Image& with, const Image& without) {
  ItemReading reading;
  const PixelBox box = ScreenBox(camera, item, with);
  double sum[2][3] = {};
  for (int y = box.y0; y < box.y1; ++y) {
    for (int x = box.x0; x < box.x1; ++x) {
      const Color a = with.At(x, y), b = without.At(x, y);
      if (Close(a, b, 0.02f)) continue;
      ++reading.pixels;
      for (int k = 0; k < 2; ++k) {
        const Color& p = k == 0 ? a : b;
        sum[k][0] += p.r;
        sum[k][1] += p.g;
        sum[k][2] += p.b;
      }
    }
  }
  if (reading.pixels == 0) return reading;
  const auto mean = [&](int k) {
    const float n = static_cast<float>(reading.pixels);
    return Color{static_cast<float>(sum[k][0]) / n, static_cast<float>(sum[k][1]) / n, static_cast<float>(sum[k][2]) / n, 1};
  };
  reading.deltaE = DeltaE(mean(0), mean(1));
  return reading;
}

TEST_F(ThemeFramesTest, PickUpsObstaclesHolesAndRampsStandOutFromTheRoadInEveryTheme) {
  for (int level = 1; level <= kThemes; ++level) {
    ThemedGame game(level, false, *font_);
    ASSERT_EQ(game.startError, "");
    Engine& engine = game.Get();
    ASSERT_TRUE(game.RunUntil([&] { return game.Shown("ReadyToPlay"); }));
    const std::string theme = game.Theme();
    // One of each on the road ahead of the waiting bride, dressed as levels dress theirs.
    PlayerBehaviour* bride = engine.FindObjectOfType<PlayerBehaviour>();
    ASSERT_NE(bride, nullptr);
    Spline* road = nullptr;
    for (Spline* s : engine.FindObjectsOfType<Spline>())
      if (!road || glm::distance(s->NearestPoint(bride->Owner().Position()), bride->Owner().Position()) < 1) road = s;
    ASSERT_NE(road, nullptr);
    const float start = road->NearestRelativePosition(bride->Owner().Position()) * road->Length();
    const auto at = [&](float ahead) { return road->PositionAtDistance(start + ahead); };
    const auto facing = [&](float ahead) { return road->RotationAt(road->DistanceToRelative(start + ahead)); };
    SceneObject& items = engine.CreateObject("Items");
    struct Case {
      const char* name;
      SceneObject* object;
    } cases[] = {
        {"pick-up", &BuildPickUp(engine, &items, at(7)).Owner()},
        {"obstacle", &BuildObstacle(engine, &items, at(9), facing(9))},
        {"ramp", &BuildRamp(engine, &items, at(8), facing(8), 3.6f, 3, 1, 8)},
        {"hole", &BuildHole(engine, &items, at(8), facing(8), 2, 1.5f)},
    };
    DressLevel(items);
    for (const Case& c : cases) c.object->SetActive(false);
    game.RunUntil([] { return false; }, 2);
    const Image without = game.Draw();
    for (const Case& c : cases) {
      c.object->SetActive(true);
      const Image with = game.Draw();
      const ItemReading reading = ReadItem(game.MainCamera(), *c.object, with, without);
      c.object->SetActive(false);
      EXPECT_GT(reading.pixels, 80) << theme << ": the " << c.name << " is hardly in view";
      EXPECT_GE(reading.deltaE, 20) << theme << ": the " << c.name << " is lost in the road";
    }
  }
}

// Depth specks: single pixels of what lies under the veil showing through its face. A
// speck is a pixel much darker than all eight around it, where those are the veil's.
struct VeilReading {
  int veil = 0;    ///< pixels of the veil's face (bright with bright neighbours)
  int specks = 0;
};

VeilReading ReadVeil(Camera& camera, Engine& engine, const Image& frame) {
  VeilReading reading;
  std::vector<char> seen(static_cast<size_t>(frame.width) * frame.height, 0);
  for (CuttingController* veil : engine.FindObjectsOfType<CuttingController>()) {
    for (Renderer* cloth : veil->Owner().GetComponentsInChildren<Renderer>()) {
      const PixelBox box = ScreenBox(camera, cloth->Owner(), frame);
      for (int y = std::max(box.y0, 1); y < std::min(box.y1, frame.height - 1); ++y) {
        for (int x = std::max(box.x0, 1); x < std::min(box.x1, frame.width - 1); ++x) {
          char& done = seen[static_cast<size_t>(y) * frame.width + x];
          if (done) continue;
          done = 1;
          const float l = RelativeLuminance(frame.At(x, y));
          float around = 1;
          for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
              if (dx || dy) around = std::min(around, RelativeLuminance(frame.At(x + dx, y + dy)));
          if (around <= 0.6f) continue;
          ++reading.veil;
          if (l < around - 0.2f) ++reading.specks;
        }
      }
    }
  }
  return reading;
}

TEST_F(ThemeFramesTest, TheVeilShowsNoDepthSpecksWhereItMeetsTheRoad) {
  int atTheFinish = 0;  // veil pixels seen in the finish views, all themes together
  for (int level = 1; level <= kThemes; ++level) {
    ThemedGame game(level, true, *font_);
    ASSERT_EQ(game.startError, "");
    ASSERT_TRUE(game.RunUntil([&] { return game.Shown("Playing"); }));
    int veilPixels = 0;
    const auto expectClean = [&](const std::string& moment) {
      // The world alone: the screens' letters are no business of the veil's.
      std::vector<Canvas*> canvases = game.Get().FindObjectsOfType<Canvas>();
      for (Canvas* canvas : canvases) canvas->SetEnabled(false);
      const Image world = game.Draw();
      for (Canvas* canvas : canvases) canvas->SetEnabled(true);
      const VeilReading veil = ReadVeil(game.MainCamera(), game.Get(), world);
      veilPixels += veil.veil;
      EXPECT_EQ(veil.specks, 0) << game.Theme() << ", " << moment;
    };
    // Seen from behind as she runs, every half second of the first four.
    int moments = 0;
    while (game.Shown("Playing") && moments < 8) {
      game.RunUntil([] { return false; }, 30);
      expectClean("moment " + std::to_string(moments++));
    }
    EXPECT_GT(veilPixels, 100 * moments) << game.Theme() << ": the veil was hardly in view";
    // And from the side at the finish, where the train lies across the view and the joins
    // between its segments face the camera.
    ASSERT_TRUE(game.RunUntil([&] { return game.Shown("Result"); })) << game.Theme();
    const int running = veilPixels;
    for (int finish = 0; finish < 4; ++finish) {
      game.RunUntil([] { return false; }, 15);
      expectClean("finish " + std::to_string(finish));
    }
    atTheFinish += veilPixels - running;
  }
  // Some levels end with the train short or out of the finish camera's view; over all of
  // them, the finish must have shown the veil well.
  EXPECT_GT(atTheFinish, 4000) << "the veil was hardly in view at the finish";
}

// Seen from the game camera, behind and above her, she reads as a bride, not a white
// block: the veil is sheer, so what lies under it (hair, gown) still shows its shading
// through it, and it is a narrow fall down her back, so much of her upper body shows
// beside it untouched.
TEST_F(ThemeFramesTest, FromBehindHerHairAndGownShowThroughAndBesideTheVeil) {
  for (int level = 1; level <= kThemes; ++level) {
    ThemedGame game(level, true, *font_);
    ASSERT_EQ(game.startError, "");
    ASSERT_TRUE(game.RunUntil([&] { return game.Shown("Playing"); }));
    game.RunUntil([] { return false; }, 60);
    PlayerBehaviour* bride = game.Get().FindObjectOfType<PlayerBehaviour>();
    ASSERT_NE(bride, nullptr);
    CuttingController* veil = game.Get().FindObjectOfType<CuttingController>();
    ASSERT_NE(veil, nullptr);
    std::vector<Canvas*> canvases = game.Get().FindObjectsOfType<Canvas>();
    for (Canvas* canvas : canvases) canvas->SetEnabled(false);
    const std::vector<Renderer*> veilCloth = veil->Owner().GetComponentsInChildren<Renderer>();
    const std::vector<Renderer*> everything = bride->Owner().GetComponentsInChildren<Renderer>();
    const auto show = [](const std::vector<Renderer*>& renderers, bool on) {
      for (Renderer* r : renderers) r->SetEnabled(on);
    };
    const Image with = game.Draw();
    show(veilCloth, false);
    const Image bare = game.Draw();
    show(everything, false);
    const Image empty = game.Draw();
    show(everything, true);
    for (Canvas* canvas : canvases) canvas->SetEnabled(true);

    // The rows of her upper body: those the fall of the veil from her head spans.
    const PixelBox fall = ScreenBox(game.MainCamera(), veil->_head->Owner(), with);
    ASSERT_FALSE(fall.Empty()) << game.Theme();
    const PixelBox box{0, fall.y0, with.width, fall.y1};
    int herPixels = 0, untouched = 0;
    std::vector<float> under, through;
    for (int y = box.y0; y < box.y1; ++y) {
      for (int x = box.x0; x < box.x1; ++x) {
        if (Distance(bare.At(x, y), empty.At(x, y)) < 0.05f) continue;  // not her
        ++herPixels;
        if (Distance(with.At(x, y), bare.At(x, y)) < 0.01f) {
          ++untouched;
        } else {
          under.push_back(RelativeLuminance(bare.At(x, y)));
          through.push_back(RelativeLuminance(with.At(x, y)));
        }
      }
    }
    ASSERT_GT(herPixels, 300) << game.Theme() << ": she is hardly in view";
    EXPECT_GE(untouched, herPixels / 3) << game.Theme() << ": the veil hides most of her";
    ASSERT_GT(under.size(), 50u) << game.Theme() << ": no veil over her back";
    // A sheer veil keeps the light and dark beneath it (dark hair, a lit gown); an opaque
    // flat cloth would show one even shade wherever it lies. The opaque veil she wore
    // before kept under a third of the spread beneath it; tulle keeps over two fifths.
    const auto spread = [](const std::vector<float>& v) { return Percentile(v, 0.9f) - Percentile(v, 0.1f); };
    EXPECT_GE(spread(through), 0.36f * spread(under)) << game.Theme() << ": nothing shows through the veil";
  }
}

}  // namespace
}  // namespace lv::e2e

