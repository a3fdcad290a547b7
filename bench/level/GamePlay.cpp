/*
 * Drives the game through Engine::Tick at a fixed step on the calling thread and records what the
 * ticks cost. A run may first build a temporary content folder with a lengthened level, then
 * construct a GamePlay on it, which wires up font, input or window and starts the game. Ready must
 * be true before either play method is called. Play counts wins over a whole run, while
 * PlayFirstLevel skips the lead-in and times single frames for Quantile to sum up. Both go on from
 * wherever the engine stands, since the game is started only in the constructor.
 */
#include "bench/level/GamePlay.h"

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "content/game/GameContent.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/PreferenceStore.h"
#include "engine/gfx/Font.h"
#include "engine/gfx/FontMetrics.h"
#include "engine/gfx/RenderWindow.h"
#include "engine/gfx/SceneRenderer.h"
#include "engine/input/Input.h"
#include "engine/ui/TextMetrics.h"
#include "game/level/LevelManager.h"

namespace lv::bench {

namespace fs = std::filesystem;

namespace {

constexpr float kStep = 1.0f / 60.0f;

// Time the thread spends waiting is not counted, and only the difference of two readings has a
// meaning.
double ThreadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

nlohmann::json ReadJson(const fs::path& path) {
  std::ifstream in(path);
  return nlohmann::json::parse(in);
}

void WriteJson(const fs::path& path, const nlohmann::json& value) { std::ofstream(path) << value.dump(2); }

}  // namespace

void MeasuredTick(Engine& engine);

// The process id in the path keeps runs side by side apart. Within one process, the same level and
// count rebuild the same folder.
fs::path RepeatedLevelContent(const std::string& level, int times) {
  const fs::path authored = fs::path(LV_SOURCE_DIR) / "content";
  const fs::path root = fs::temp_directory_path() / ("lv-bench-" + std::to_string(::getpid())) /
                        (level + "x" + std::to_string(times));
  const fs::path content = root / "content";
  // Leftovers must go, since creating a link fails where one exists. The removal deletes links
  // themselves and leaves the authored files they point to.
  fs::remove_all(root);
  fs::create_directories(content / "levels");
  for (const auto& entry : fs::directory_iterator(authored)) {
    // The levels folder is a real directory because files are written into it; through a link they
    // would overwrite the authored ones.
    if (entry.path().filename() != "levels") fs::create_directory_symlink(entry.path(), content / entry.path().filename());
  }
  // The font is looked for beside the content folder.
  fs::create_directory_symlink(fs::path(LV_SOURCE_DIR) / "assets", root / "assets");

  const nlohmann::json original = ReadJson(authored / "levels" / (level + ".json"));
  float length = 0;
  for (const auto& section : original["road"]) length += section["length"].get<float>();
  nlohmann::json repeated = original;
  repeated["road"] = nlohmann::json::array();
  repeated["items"] = nlohmann::json::array();
  for (int k = 0; k < times; ++k) {
    // With sections adding up to 100, an item at 30 lands at 30, 130 and 230 for k = 0, 1 and 2.
    const float offset = length * static_cast<float>(k);
    for (const auto& section : original["road"]) repeated["road"].push_back(section);
    // Taken by value, so that shifts do not pile up in the original from copy to copy.
    for (nlohmann::json item : original["items"]) {
      item["at"] = item["at"].get<float>() + offset;
      if (item.contains("to")) item["to"] = item["to"].get<float>() + offset;
      repeated["items"].push_back(item);
    }
  }
  WriteJson(content / "levels" / (level + ".json"), repeated);
  nlohmann::json list = ReadJson(authored / "levels" / "levels.json");
  nlohmann::json entry;
  for (const auto& e : list["levels"]) {
    if (e["sceneName"] == level) entry = e;
  }
  list["levels"] = nlohmann::json::array({entry});
  WriteJson(content / "levels" / "levels.json", list);
  return content;
}

// Member order matters: destruction runs backwards, so the renderer goes before its window, and
// the engine before the metrics and font it was given.
struct GamePlay::Parts {
  Font font;
  std::unique_ptr<FontMetrics> metrics;
  Engine engine;
  std::unique_ptr<RenderWindow> window;
  std::unique_ptr<SceneRenderer> renderer;
  Subscription drawing;
  bool ready = false;

  void Draw() { renderer->Render(engine, window->DrawableWidth(), window->DrawableHeight()); }
};

GamePlay::GamePlay(const fs::path& content, int levels, bool drawn) : parts_(std::make_unique<Parts>()) {
  Log::SetConsoleEnabled(false);
  Parts& p = *parts_;
  p.engine.SetPrefs(std::make_unique<PreferenceStore>());
  p.font.Load((content.parent_path() / "assets" / "fonts" / "DejaVuSans.ttf").string());
  if (p.font.IsLoaded()) {
    p.metrics = std::make_unique<FontMetrics>(p.font);
    TextMetrics::Of(p.engine).Install(p.metrics.get());
  }
  if (drawn) {
    p.window = std::make_unique<RenderWindow>();
    WindowSettings settings;
    settings.offscreen = true;
    settings.vsync = false;
    if (!p.window->Open(settings)) return;
    p.renderer = std::make_unique<SceneRenderer>(SceneRendererSettings{}, p.font);
    if (!p.renderer->Ready()) return;
    // The raw pointer stays valid because Parts lives on the heap and the subscription is cut
    // before it is destroyed.
    p.drawing = p.engine.DrawStage.Subscribe(&p, &Parts::Draw);
  } else {
    const WindowSettings portrait;
    Input::Of(p.engine).SetScreen(portrait.width, portrait.height, Input::kFallbackDpi);
  }
  GameOptions game;
  game.contentDir = content;
  game.autopilot = true;
  game.levels = levels;
  // StartGame returns an error or nothing; the early returns above leave ready false too.
  p.ready = !StartGame(p.engine, game).has_value();
}

GamePlay::~GamePlay() { parts_->drawing.Disconnect(); }

bool GamePlay::Ready() const { return parts_->ready; }

PlayRecord GamePlay::Play(int maxFrames) {
  PlayRecord record;
  Engine& engine = parts_->engine;
  bool won = false;
  const double start = ThreadCpuSeconds();
  for (int frame = 0; frame < maxFrames && !engine.IsQuitting(); ++frame) {
    engine.Tick(kStep);
    record.gameSeconds += kStep;
    const LevelManager* level = LevelManager::Instance();
    const bool nowWon = level && level->LevelState() == LevelStateType::Won;
    // Counts only the change into Won, so a level that stays won for 90 frames adds one.
    if (nowWon && !won) ++record.levelsCompleted;
    won = nowWon;
  }
  record.cpuSeconds = ThreadCpuSeconds() - start;
  return record;
}

PlayRecord GamePlay::PlayFirstLevel(int frames) {
  PlayRecord record;
  Engine& engine = parts_->engine;
  const auto in = [](LevelStateType state) {
    const LevelManager* level = LevelManager::Instance();
    return level && level->LevelState() == state;
  };
  const auto playing = [&] { return in(LevelStateType::Playing); };
  // The level waits on its ready screen first, then the autopilot's tap starts it.
  for (int i = 0; i < 100000 && !in(LevelStateType::NotPlaying) && !engine.IsQuitting(); ++i) engine.Tick(kStep);
  for (int i = 0; i < 100000 && !playing() && !engine.IsQuitting(); ++i) engine.Tick(kStep);
  // Reserved up front so that the vector does not grow between measured frames.
  record.playingFrameMicros.reserve(static_cast<size_t>(frames));
  const double start = ThreadCpuSeconds();
  // The state is checked before each tick, so the frame that ends the level is still timed and the
  // record may come out short.
  for (int i = 0; i < frames && playing(); ++i) {
    const auto t0 = std::chrono::steady_clock::now();
    MeasuredTick(engine);
    const auto t1 = std::chrono::steady_clock::now();
    record.playingFrameMicros.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
    record.gameSeconds += kStep;
  }
  record.cpuSeconds = ThreadCpuSeconds() - start;
  return record;
}

// Kept out of line so that a profiler can be told to look at the measured frames only.
[[gnu::noinline]] void MeasuredTick(Engine& engine) { engine.Tick(kStep); }

// Picks one element without a full sort: of 600 values, q = 0.5 takes index 300, and q = 1 is held
// to 599. Empty input gives 0.
double Quantile(std::vector<double>& values, double q) {
  if (values.empty()) return 0;
  const size_t at = std::min(values.size() - 1, static_cast<size_t>(q * static_cast<double>(values.size())));
  std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(at), values.end());
  return values[at];
}

}  // namespace lv::bench
