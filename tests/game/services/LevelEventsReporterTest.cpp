// Level analytics: the parameter sets of the start and finish events, and the JSON lines
// they become.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/level/LevelManager.h"
#include "game/services/AnalyticsService.h"
#include "game/services/AnalyticsStarter.h"
#include "game/services/LevelEventsReporter.h"

namespace lv {
namespace {

// Keeps every event it is given.
class RecordingAnalytics final : public AnalyticsService {
 public:
  // Holds its own copy of the parameters, so an earlier event can still be examined after later
  // ones have been logged.
  struct Logged {
    std::string name;
    EventParameters parameters;
  };
  // Both pointers lead to storage in the fixture, because the service itself is handed over to the
  // engine and the tests need to read the results from outside it.
  std::vector<Logged>* log;
  int* initialised;
  RecordingAnalytics(std::vector<Logged>& l, int& i) : log(&l), initialised(&i) {}
  void Initialize() override { ++*initialised; }
  void LogEvent(const std::string& name, const EventParameters& p) override { log->push_back({name, p}); }
};

// Runs the level manager, the reporter and the analytics starter on one object against the
// recording service. Tests drive the level manager and then look in `logged` for the events that
// came out.
class LevelEventsReporterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Installed before the starter component exists, so that starting analytics initialises this
    // recorder. The first test checks that it happened exactly once.
    engine.Service<Analytics>().Install(std::make_unique<RecordingAnalytics>(logged, initialised));
    SceneObject& managers = engine.CreateObject("Managers");
    manager = &managers.AddComponent<LevelManager>();
    reporter = &managers.AddComponent<LevelEventsReporter>();
    managers.AddComponent<AnalyticsStarter>();
    engine.Tick(0.1f);  // first frame: the level initialises, analytics start
  }
  // Advances the game clock to `seconds` in one frame.
  void ClockTo(double seconds) { engine.Tick(static_cast<float>(seconds - engine.GetTime().GameTime())); }

  Engine engine;
  LevelManager* manager = nullptr;
  LevelEventsReporter* reporter = nullptr;
  std::vector<RecordingAnalytics::Logged> logged;
  int initialised = 0;
};

// Keeps the order in which the parameters are listed, so comparing the result checks the order of
// the keys as well as their presence.
std::vector<std::string> Keys(const EventParameters& p) {
  std::vector<std::string> keys;
  for (const auto& [k, v] : p.Items()) keys.push_back(k);
  return keys;
}

TEST_F(LevelEventsReporterTest, StartThenWinGivesTheFinishParametersInOrder) {
  EXPECT_EQ(initialised, 1);
  manager->SetLevel(4);
  // SetUp has already used 0.1 s, so this frame lasts 3.6 s and the level starts at 3.7.
  ClockTo(3.7);
  manager->StartLevel();
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_EQ(logged[0].name, "level_start");
  EXPECT_EQ(Keys(logged[0].parameters), (std::vector<std::string>{"level"}));
  EXPECT_EQ(std::get<int>(*logged[0].parameters.Find("level")), 4);

  // 0.125 is exact in binary, so the percentage is a true tie at 12.5 and the rounding rule alone
  // decides the result.
  manager->SetProgress(0.125f);
  // 6.5 s really pass, but the finish clock is cut to whole seconds while the start time keeps its
  // fraction, so the reported time is 6.3.
  ClockTo(10.2);
  manager->WinLevel();
  ASSERT_EQ(logged.size(), 2u);
  const EventParameters& finish = logged[1].parameters;
  EXPECT_EQ(logged[1].name, "level_finish");
  EXPECT_EQ(Keys(finish), (std::vector<std::string>{"level", "result", "time", "progress"}));
  EXPECT_EQ(std::get<int>(*finish.Find("level")), 4);
  EXPECT_EQ(std::get<std::string>(*finish.Find("result")), "win");
  EXPECT_NEAR(std::get<float>(*finish.Find("time")), 6.3f, 1e-5f) << "10 (truncated) - 3.7";
  EXPECT_EQ(std::get<int>(*finish.Find("progress")), 12) << "12.5 rounds to the even neighbour";
  // Each call hands out the same object, not a fresh set. After the finish event it holds the four
  // finish parameters.
  EXPECT_EQ(&reporter->Parameters(), &reporter->Parameters());
  EXPECT_EQ(reporter->Parameters().Count(), 4);
}

TEST_F(LevelEventsReporterTest, LossReportsLoseAndRoundsProgressHalfToEven) {
  manager->StartLevel();
  // About 13.5 percent, where the even neighbour is 14. Together with the 12.5 case, which goes
  // down, this tells half-to-even from always rounding a half up.
  manager->SetProgress(0.135f);
  manager->LoseLevel();
  const EventParameters& finish = logged.back().parameters;
  EXPECT_EQ(std::get<std::string>(*finish.Find("result")), "lose");
  EXPECT_EQ(std::get<int>(*finish.Find("progress")), 14);
}

TEST_F(LevelEventsReporterTest, DisabledReporterReportsNothing) {
  // The first frame has already run with the reporter enabled, so disabling has to stop reporting
  // that was in place, not merely keep it from starting.
  reporter->SetEnabled(false);
  manager->StartLevel();
  manager->WinLevel();
  EXPECT_TRUE(logged.empty());
}

TEST(AnalyticsServiceTest, JsonLinesFileGetsOneLinePerEventWithTheEventNameFirst) {
  const auto path = std::filesystem::temp_directory_path() / "lv_analytics_test" / "events.jsonl";
  // Removes leftovers from an earlier run. It also leaves the folder missing, so the service has
  // to create it before it can open the file.
  std::filesystem::remove_all(path.parent_path());
  {
    // The inner block ends the service's life before the file is read back, so its output is
    // complete by then.
    JsonLinesAnalyticsService service(path.string());
    EventParameters p;
    p.Add("level", 1);
    service.LogEvent("dropped", p);  // before Initialize: nowhere to go
    service.Initialize();
    service.LogEvent("level_start", p);
    // The same set goes on growing, so the second line repeats `level` and then adds the new
    // parameters in the order they were added.
    p.Add("result", std::string("win"));
    p.Add("time", 6.3f);
    p.Add("progress", 12);
    service.LogEvent("level_finish", p);
  }
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  // Cleaned up before the assertions, because a failing ASSERT leaves the test at once and would
  // leave the folder behind.
  std::filesystem::remove_all(path.parent_path());
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], R"({"event":"level_start","level":1})");
  // The time must be written as the short 6.3. Widened to double first, the float would print as
  // 6.300000190734863.
  EXPECT_EQ(lines[1], R"({"event":"level_finish","level":1,"result":"win","time":6.3,"progress":12})");
}

TEST(AnalyticsServiceTest, UnwritablePathIsAnErrorAndNothingElse) {
  LogCapture log;
  // On Linux no folders can be created below /proc, so opening fails whatever rights the test runs
  // with.
  JsonLinesAnalyticsService service("/proc/no/such/place/events.jsonl");
  service.Initialize();
  EXPECT_FALSE(service.IsOpen());
  // Logging to a service that failed to open must simply return; the failure has been reported
  // through the error log.
  service.LogEvent("level_start", EventParameters{});
  EXPECT_TRUE(log.Contains(LogLevel::Error, "/proc/no/such/place/events.jsonl"));
}

TEST(AnalyticsServiceTest, WithoutAnInstalledServiceNothingIsWritten) {
  Engine engine;
  AnalyticsService& service = engine.Service<Analytics>().Service();
  EXPECT_NE(dynamic_cast<NullAnalyticsService*>(&service), nullptr);
  // Installing null puts the do-nothing service in place, and the returned reference is that
  // service. Callers can therefore log without checking for a missing service.
  AnalyticsService& back = engine.Service<Analytics>().Install(nullptr);
  EXPECT_NE(dynamic_cast<NullAnalyticsService*>(&back), nullptr);
}

}  // namespace
}  // namespace lv
