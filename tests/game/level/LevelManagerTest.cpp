// The level state machine: every operation from every state, the should-complete flag,
// quitting while won, the preload flag and the tracker's validation.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/level/LevelManager.h"

namespace lv {
namespace {

using State = LevelStateType;

// Records every level event as a short word.
struct Recorder {
  // Kept in the order raised, because the tests compare the sequence and not just which events
  // occurred.
  std::vector<std::string> events;
  LevelManager& manager;
  // Subscribes to the manager from construction on, so events raised earlier are not recorded.
  // Tests therefore create the recorder after they have reached their starting state.
  explicit Recorder(LevelManager& m) : manager(m) {
    subscriptions.push_back(m.OnLevelInit.Subscribe(this, [this] { events.push_back("Init"); }));
    subscriptions.push_back(m.OnLevelAwake.Subscribe(this, [this] { events.push_back("Awake"); }));
    subscriptions.push_back(m.OnLevelStart.Subscribe(this, [this] { events.push_back("Start"); }));
    subscriptions.push_back(m.OnLevelPause.Subscribe(this, [this] { events.push_back("Pause"); }));
    subscriptions.push_back(m.OnLevelResume.Subscribe(this, [this] { events.push_back("Resume"); }));
    subscriptions.push_back(m.OnLevelWin.Subscribe(this, [this] { events.push_back("Win"); }));
    subscriptions.push_back(m.OnLevelLose.Subscribe(this, [this] { events.push_back("Lose"); }));
    subscriptions.push_back(m.OnLevelComplete.Subscribe(this, [this] { events.push_back("Complete"); }));
    subscriptions.push_back(m.OnLevelChange.Subscribe(this, [this] { events.push_back("LevelChange"); }));
    // The new state becomes part of the word, as in "Changed:Won", which lets one string show both
    // the state change and its place among the other events.
    subscriptions.push_back(m.OnLevelStateChanged.Subscribe(this, [this](State s) { events.push_back(std::string("Changed:") + ToString(s)); }));
  }
  // The handlers capture this, so a copy would receive nothing of its own while the original went
  // on recording.
  Recorder(const Recorder&) = delete;
  Recorder& operator=(const Recorder&) = delete;
  // Joins the events with commas and gives an empty string when nothing was raised, which is how
  // the table expresses an ignored operation.
  std::string Joined() const {
    std::string out;
    for (const auto& e : events) out += (out.empty() ? "" : ",") + e;
    return out;
  }
  // The manager outlives the recorder and still raises events when the engine quits.
  std::vector<Subscription> subscriptions;
};

// The engine is declared before the manager because members are initialised in order and the
// manager is created inside the engine.
class LevelManagerTest : public ::testing::Test {
 protected:
  Engine engine;
  LevelManager& manager = engine.CreateObject("LevelManager").AddComponent<LevelManager>();

  // Reaches a state through the public operations, so the manager raises its usual events and arms
  // its flags on the way.
  void Enter(State s) {
    switch (s) {
      case State::NotPlaying: manager.Initialize(); break;
      case State::Playing: manager.Initialize(); manager.StartLevel(); break;
      // Pausing works from any state, so no Initialize is needed before it.
      case State::Paused: manager.PauseLevel(); break;
      // A win counts only while playing, so the level has to be initialised and started first; the
      // same goes for a loss.
      case State::Won: manager.Initialize(); manager.StartLevel(); manager.WinLevel(); break;
      case State::Lost: manager.Initialize(); manager.StartLevel(); manager.LoseLevel(); break;
    }
    // A fatal assertion leaves only this helper. The calling test still runs on after a failure
    // here.
    ASSERT_EQ(manager.LevelState(), s);
  }
};

// The values index the name list in TransitionName, so a new operation has to be added at the same
// place in both.
enum class Op { Initialize, Start, Pause, Resume, Win, Lose, Complete, Restart };

// One row of the table: the operation applied in a state, the state expected afterwards, and the
// expected text of Recorder::Joined.
struct Transition {
  Op op;
  State from;
  State to;
  const char* events;
};

// Builds names such as "PauseFromWon". Each pair of operation and state occurs once in the table,
// which keeps the names unique as googletest requires.
std::string TransitionName(const ::testing::TestParamInfo<Transition>& info) {
  static const char* const ops[] = {"Initialize", "Start", "Pause", "Resume", "Win", "Lose", "Complete", "Restart"};
  return std::string(ops[static_cast<int>(info.param.op)]) + "From" + ToString(info.param.from);
}

class LevelTransitionTest : public LevelManagerTest, public ::testing::WithParamInterface<Transition> {};

TEST_P(LevelTransitionTest, FollowsTheTable) {
  const Transition t = GetParam();
  Enter(t.from);
  // Read after Enter and before the operation, so the comparison below covers the operation alone.
  const int level = manager.Level();
  Recorder r(manager);
  switch (t.op) {
    case Op::Initialize: manager.Initialize(); break;
    case Op::Start: manager.StartLevel(); break;
    case Op::Pause: manager.PauseLevel(); break;
    case Op::Resume: manager.ResumeLevel(); break;
    case Op::Win: manager.WinLevel(); break;
    case Op::Lose: manager.LoseLevel(); break;
    case Op::Complete: manager.CompleteLevel(); break;
    case Op::Restart: manager.RestartLevel(); break;
  }
  EXPECT_EQ(manager.LevelState(), t.to);
  EXPECT_EQ(r.Joined(), t.events);
  // Only closing a won level moves the number on, by Complete or by Restart. Every other row has
  // to leave it unchanged, including a restart after a loss.
  const bool advances = t.from == State::Won && (t.op == Op::Complete || t.op == Op::Restart);
  EXPECT_EQ(manager.Level(), level + (advances ? 1 : 0));
}

constexpr State NP = State::NotPlaying, PL = State::Playing, PA = State::Paused, WO = State::Won, LO = State::Lost;

// Covers all eight operations from all five states. The order inside a row matters: a start raises
// Awake and Start before the state change, while a win or loss changes the state first. Where the
// state stays the same there is no "Changed" entry, as in Pause from Paused. Complete does nothing
// from NotPlaying, but Restart from there still raises Complete before Init.
INSTANTIATE_TEST_SUITE_P(
    Table, LevelTransitionTest,
    ::testing::Values(
        Transition{Op::Initialize, NP, NP, "Init"}, Transition{Op::Initialize, PL, NP, "Changed:NotPlaying,Init"},
        Transition{Op::Initialize, PA, NP, "Changed:NotPlaying,Init"},
        Transition{Op::Initialize, WO, NP, "Changed:NotPlaying,Init"},
        Transition{Op::Initialize, LO, NP, "Changed:NotPlaying,Init"},
        Transition{Op::Start, NP, PL, "Awake,Start,Changed:Playing"}, Transition{Op::Start, PL, PL, ""},
        Transition{Op::Start, PA, PA, ""}, Transition{Op::Start, WO, WO, ""}, Transition{Op::Start, LO, LO, ""},
        Transition{Op::Pause, NP, PA, "Pause,Changed:Paused"}, Transition{Op::Pause, PL, PA, "Pause,Changed:Paused"},
        Transition{Op::Pause, PA, PA, "Pause"}, Transition{Op::Pause, WO, PA, "Pause,Changed:Paused"},
        Transition{Op::Pause, LO, PA, "Pause,Changed:Paused"},
        Transition{Op::Resume, NP, PL, "Resume,Changed:Playing"}, Transition{Op::Resume, PL, PL, "Resume"},
        Transition{Op::Resume, PA, PL, "Resume,Changed:Playing"}, Transition{Op::Resume, WO, PL, "Resume,Changed:Playing"},
        Transition{Op::Resume, LO, PL, "Resume,Changed:Playing"},
        Transition{Op::Win, NP, NP, ""}, Transition{Op::Win, PL, WO, "Changed:Won,Win"}, Transition{Op::Win, PA, PA, ""},
        Transition{Op::Win, WO, WO, ""}, Transition{Op::Win, LO, LO, ""},
        Transition{Op::Lose, NP, NP, ""}, Transition{Op::Lose, PL, LO, "Changed:Lost,Lose"},
        Transition{Op::Lose, PA, PA, ""}, Transition{Op::Lose, WO, WO, ""}, Transition{Op::Lose, LO, LO, ""},
        Transition{Op::Complete, NP, NP, ""},
        Transition{Op::Complete, PL, NP, "Complete,Changed:NotPlaying,Init"},
        Transition{Op::Complete, PA, NP, "Complete,Changed:NotPlaying,Init"},
        Transition{Op::Complete, WO, NP, "Complete,Changed:NotPlaying,LevelChange,Init"},
        Transition{Op::Complete, LO, NP, "Complete,Changed:NotPlaying,Init"},
        Transition{Op::Restart, NP, PL, "Complete,Init,Awake,Start,Changed:Playing"},
        Transition{Op::Restart, PL, PL, "Complete,Changed:NotPlaying,Init,Awake,Start,Changed:Playing"},
        Transition{Op::Restart, PA, PL, "Complete,Changed:NotPlaying,Init,Awake,Start,Changed:Playing"},
        Transition{Op::Restart, WO, PL, "Complete,Changed:NotPlaying,LevelChange,Init,Awake,Start,Changed:Playing"},
        Transition{Op::Restart, LO, PL, "Complete,Changed:NotPlaying,Init,Awake,Start,Changed:Playing"}),
    TransitionName);

TEST_F(LevelManagerTest, StateReadsPlayingUntilTheFirstInitialize) {
  // Before the first Initialize the state already reads Playing, so that value alone does not
  // prove that a level was started.
  EXPECT_EQ(manager.LevelState(), State::Playing);
  EXPECT_EQ(static_cast<int>(State::NotPlaying), 4);
  EXPECT_EQ(LevelManager::Instance(), &manager);
}

TEST_F(LevelManagerTest, FirstFrameInitialisesAndAsksForSixtyFrames) {
  // Set to another value first, so that the 60 read below can only come from the manager's first
  // frame.
  engine.GetTime().SetTargetFrameRate(30);
  Recorder r(manager);
  engine.Tick(0.1f);
  EXPECT_EQ(r.Joined(), "Changed:NotPlaying,Init");
  EXPECT_EQ(engine.GetTime().TargetFrameRate(), 60);
}

TEST(LevelManagerPreloadTest, PreloadFlagLeavesTheFirstInitializeToThePreloader) {
  Engine engine;
  // Has to be set before the manager's first frame, since that frame would otherwise initialise
  // the level.
  LevelManager::PauseInitialisationDueToPreloading = true;
  LevelManager& manager = engine.CreateObject("LevelManager").AddComponent<LevelManager>();
  Recorder r(manager);
  engine.Tick(0.1f);
  engine.Tick(0.1f);
  EXPECT_EQ(manager.LevelState(), State::Playing);
  EXPECT_TRUE(r.events.empty());
  // The explicit call does what the first frame would have done, with the same two events.
  manager.Initialize();
  EXPECT_EQ(r.Joined(), "Changed:NotPlaying,Init");
}

TEST_F(LevelManagerTest, CompletingAWinAtLevelFiveAdvancesAndStoresSix) {
  manager.SetLevel(5);
  Enter(State::Won);
  // Both variables start with values the checks below reject, so a handler that never ran makes
  // the test fail.
  State seenAtComplete = State::Playing;
  int levelAtInit = 0;
  const Subscription levelCompleteListener = manager.OnLevelComplete.Subscribe(this, [&] { seenAtComplete = manager.LevelState(); });
  const Subscription levelInitListener = manager.OnLevelInit.Subscribe(this, [&] { levelAtInit = manager.Level(); });
  manager.CompleteLevel();
  // Complete is raised before the state changes, so its listeners can still tell a win from a
  // loss.
  EXPECT_EQ(seenAtComplete, State::Won);
  EXPECT_EQ(manager.Level(), 6);
  // The number goes from 5 to 6 before Init is raised, so whatever builds the level on Init
  // already sees the new one.
  EXPECT_EQ(levelAtInit, 6);
  EXPECT_EQ(engine.Prefs().GetInt("Level"), 6);
  // The flag is used up by the advance; left set, it would move the number again at the next
  // completion.
  EXPECT_FALSE(manager.ShouldCompleteLevelOnLevelComplete());
}

TEST_F(LevelManagerTest, ASecondCompletionBeforeTheStartDoesNothing) {
  manager.SetLevel(5);
  Enter(State::Won);
  Recorder r(manager);
  manager.CompleteLevel();
  manager.CompleteLevel();  // two fingers on the result button, or a tap while it fades
  // The first call leaves the state at NotPlaying, where completing is ignored, so the events
  // appear once and the level goes from 5 to 6, not to 7.
  EXPECT_EQ(r.Joined(), "Complete,Changed:NotPlaying,LevelChange,Init");
  EXPECT_EQ(manager.Level(), 6);
  manager.StartLevel();
  manager.LoseLevel();
  // This level was lost, so its completion closes it without an advance and the number stays at 6.
  manager.CompleteLevel();
  EXPECT_EQ(manager.Level(), 6) << "the next level's own completion still counts";
}

TEST_F(LevelManagerTest, TheLargestLevelNumberIsItsOwnSuccessor) {
  // Adding one to the largest int would overflow, so both the completion and the direct jump have
  // to stay at this value.
  manager.SetLevel(std::numeric_limits<int>::max());
  Enter(State::Won);
  manager.CompleteLevel();
  EXPECT_EQ(manager.Level(), std::numeric_limits<int>::max());
  manager.GoToNextLevel(true);
  EXPECT_EQ(manager.Level(), std::numeric_limits<int>::max());
  EXPECT_EQ(LevelTracker::NextLevel(41), 42);
}

TEST_F(LevelManagerTest, AStartWaitsForEveryHoldAndHappensOnce) {
  // Lets the manager's first-frame initialisation pass before recording, so it cannot fall into
  // the sequence checked at the end.
  engine.Tick(0.01f);  // the manager's own first initialisation
  Enter(State::NotPlaying);
  Recorder r(manager);
  // A hold delays the start for as long as it is alive. Two are taken to show that releasing one
  // is not enough.
  LevelManager::StartHold scene = manager.HoldStart();
  LevelManager::StartHold rig = manager.HoldStart();
  EXPECT_FALSE(manager.IsReadyToStart());
  manager.StartLevelWhenReady();
  // Asking twice leaves one pending start, so the record at the end holds a single Awake and
  // Start.
  manager.StartLevelWhenReady();
  engine.Tick(0.01f);
  EXPECT_EQ(manager.LevelState(), State::NotPlaying);
  // Releasing a hold is a plain reset of its handle; the start itself follows in a later tick.
  scene.reset();
  engine.Tick(0.01f);
  EXPECT_EQ(manager.LevelState(), State::NotPlaying) << "one hold is still alive";
  rig.reset();
  engine.Tick(0.01f);
  EXPECT_EQ(manager.LevelState(), State::Playing);
  EXPECT_EQ(r.Joined(), "Awake,Start,Changed:Playing");
}

TEST_F(LevelManagerTest, ARestartWaitsForTheLevelToBeReady) {
  engine.Tick(0.01f);
  Enter(State::NotPlaying);
  LevelManager::StartHold hold = manager.HoldStart();
  // This request is made before the jump to level 3 and must outlive both the jump and the new
  // Initialize.
  manager.StartLevelWhenReady();
  manager.GoToLevelImmediate(3);
  manager.Initialize();  // a level switch without a completion keeps the wish to start
  hold.reset();
  engine.Tick(0.01f);
  EXPECT_EQ(manager.LevelState(), State::Playing);
  manager.LoseLevel();
  // Taken while the level is lost, so the restart below finds the manager not ready.
  hold = manager.HoldStart();
  manager.RestartLevel();  // closes, then waits for the hold
  engine.Tick(0.01f);
  // The restart has closed the lost level but not started the new one; the start comes on the
  // first tick after the hold is released.
  EXPECT_EQ(manager.LevelState(), State::NotPlaying);
  hold.reset();
  engine.Tick(0.01f);
  EXPECT_EQ(manager.LevelState(), State::Playing);
}

TEST_F(LevelManagerTest, WinThenLoseKeepsTheWinAndTheFlag) {
  Enter(State::Won);
  // A loss counts only while playing, so it is ignored here and the advance armed by the win
  // remains.
  manager.LoseLevel();
  EXPECT_EQ(manager.LevelState(), State::Won);
  EXPECT_TRUE(manager.ShouldCompleteLevelOnLevelComplete());
}

TEST_F(LevelManagerTest, WinWithoutGoToNextLevelReplaysTheSameLevel) {
  // With this off a win arms no advance: completing stays at level 1 and writes no "Level" key to
  // the store.
  manager.GoToNextLevelOnLevelWin = false;
  Enter(State::Won);
  manager.CompleteLevel();
  EXPECT_EQ(manager.Level(), 1);
  EXPECT_FALSE(engine.Prefs().HasKey("Level"));
}

TEST_F(LevelManagerTest, LoseClearsAnAdvanceArmedByGoToNextLevel) {
  Enter(State::Playing);
  // False only arms the advance for the next completion; true moves to the next level at once.
  manager.GoToNextLevel(false);
  EXPECT_TRUE(manager.ShouldCompleteLevelOnLevelComplete());
  // The loss disarms the advance, so the completion that follows stays at level 1.
  manager.LoseLevel();
  manager.CompleteLevel();
  EXPECT_EQ(manager.Level(), 1);
}

TEST_F(LevelManagerTest, LevelJumpsClearTheFlagAndIgnoreLevelsBelowOne) {
  Enter(State::Won);
  manager.GoToPreviousLevelImmediate();  // at level 1: stays, flag cleared anyway
  EXPECT_EQ(manager.Level(), 1);
  EXPECT_FALSE(manager.ShouldCompleteLevelOnLevelComplete());
  manager.GoToNextLevel(true);
  EXPECT_EQ(manager.Level(), 2);
  // Arms the flag again, so the jump to 9 has something to clear.
  manager.GoToNextLevel(false);
  manager.GoToLevelImmediate(9);
  EXPECT_EQ(manager.Level(), 9);
  EXPECT_FALSE(manager.ShouldCompleteLevelOnLevelComplete());
  Recorder r(manager);
  // Levels below one are rejected before anything is changed or announced, so the record stays
  // empty and the level stays at 9.
  manager.GoToLevelImmediate(0);
  manager.SetLevel(-3);
  EXPECT_EQ(manager.Level(), 9);
  EXPECT_TRUE(r.events.empty());
  manager.SetLevel(9);
  EXPECT_EQ(r.Joined(), "LevelChange") << "raised also when the value is the same";
}

TEST_F(LevelManagerTest, ProgressIsClampedAndEveryWriteIsAnnounced) {
  int changes = 0;
  const Subscription progressChangeListener = manager.OnProgressChange.Subscribe(this, [&] { ++changes; });
  manager.SetProgress(1.7f);
  EXPECT_EQ(manager.Progress(), 1);
  manager.UpdateProgress(-0.2f);
  EXPECT_EQ(manager.Progress(), 0);
  manager.UpdateProgress(0);
  // Writing through the tracker shows up in the manager as well, since the progress is held in one
  // place.
  manager.LevelTracker().SetProgress(0.5f);
  EXPECT_EQ(manager.Progress(), 0.5f);
  // Four writes were made: 1.7 stored as 1, -0.2 stored as 0, 0 again, and 0.5. The repeated 0
  // counts although the value did not change.
  EXPECT_EQ(changes, 4);
  manager.OnProgressChange.Unsubscribe(this);
  manager.SetProgress(0.1f);
  EXPECT_EQ(changes, 4) << "unsubscribing through the manager reaches the tracker's event";
}

TEST_F(LevelManagerTest, QuittingWhileWonStoresTheAdvance) {
  Enter(State::Won);
  // The win at level 1 was never completed, so quitting has to store the pending advance to 2, or
  // the player would lose it.
  engine.Quit();
  EXPECT_EQ(engine.Prefs().GetInt("Level"), 2);
  EXPECT_FALSE(LevelManager::IsShuttingDown()) << "its own quit step replaces the singleton's";
}

TEST_F(LevelManagerTest, QuittingWhileLostStoresNothingNew) {
  // Setting the level stores 3 already. A loss arms no advance, so quitting leaves that value.
  manager.SetLevel(3);
  Enter(State::Lost);
  engine.Quit();
  EXPECT_EQ(engine.Prefs().GetInt("Level"), 3);
}

TEST(LevelTrackerTest, LoadsTheStoredLevelWithoutAnEvent) {
  Engine engine;
  // Written before the tracker initialises, because that is when the level is read from the store.
  engine.Prefs().SetInt("Level", 12);
  LevelTracker tracker;
  int changes = 0;
  const Subscription changesListener = tracker.OnLevelChange.Subscribe(&changes, [&] { ++changes; });
  tracker.Initialize();
  EXPECT_EQ(tracker.Level(), 12);
  // Loading is not a change, so listeners are not told; they have to read the level after
  // initialisation.
  EXPECT_EQ(changes, 0);
  // With the key gone a second Initialize falls back to the default and does not keep the 12 it
  // had loaded.
  engine.Prefs().DeleteKey("Level");
  tracker.Initialize();
  EXPECT_EQ(tracker.Level(), LevelTracker::DEFAULT_LEVEL);
}

TEST(LevelTrackerTest, AStoredLevelBelowOneIsAnErrorAndStartsAtOne) {
  Engine engine;
  for (int bad : {0, -4}) {
    engine.Prefs().SetInt("Level", bad);
    // Capture and tracker are new in each round, so the message for 0 cannot satisfy the check for
    // -4.
    LogCapture log;
    LevelTracker tracker;
    tracker.Initialize();
    EXPECT_EQ(tracker.Level(), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "\"Level\" holds " + std::to_string(bad)));
    EXPECT_EQ(engine.Prefs().GetInt("Level"), bad) << "the store is left as found until the next write";
  }
}

}  // namespace
}  // namespace lv
