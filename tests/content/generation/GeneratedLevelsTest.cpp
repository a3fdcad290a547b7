// The shipped generated levels: the piece list reads cleanly, pieces chain by their
// markers, a level lays its pieces and the finish with the groom, the same ones every time
// its level number is played, and a bad file names what is wrong.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <set>
#include <string>

#include "content/generation/GeneratedLevels.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "game/generation/GenerationManager.h"
#include "game/level/LevelManager.h"
#include "game/level/ScoreManager.h"

namespace lv {
namespace {

// Points at the real piece list in the source tree, so changes to that content are tested here as
// well.
const std::string kPieces = std::string(LV_SOURCE_DIR) + "/content/generation/pieces.json";

// Each test gets a fresh engine from the fixture, and LayAlone builds further ones for levels that
// must not influence each other. Tests put the level and score managers in place before adding
// level generation, then tick twice before looking at the pieces.
class GeneratedLevelsTest : public ::testing::Test {
 protected:
  // A failed load is reported but the test goes on with empty data, so the caller never
  // dereferences a missing result.
  GeneratedLevelsData Load() {
    std::string error;
    auto data = LoadGeneratedLevels(kPieces, error);
    EXPECT_TRUE(data) << error;
    return data ? *data : GeneratedLevelsData{};
  }
  // The pieces laid for the current level, in order.
  static std::vector<SceneObject*> Pieces(LevelGenerationManager& levels) {
    // Gives an empty list while there is no level. Handles that are null or whose object is being
    // destroyed are skipped, so leftovers of a replaced level are not counted.
    std::vector<SceneObject*> out;
    SceneObject* level = levels.GetLevel();
    if (!level) return out;
    for (const auto& o : level->GetComponent<GenerationManager>()->GetGeneratedObjects()) {
      if (o && !o->IsDestroying()) out.push_back(o.Get());
    }
    return out;
  }
  static std::vector<std::string> Names(const std::vector<SceneObject*>& pieces) {
    std::vector<std::string> names;
    for (SceneObject* p : pieces) names.push_back(p->Name());
    return names;
  }
  // The pieces of `level` laid by a game of its own that starts there.
  static std::vector<std::string> LayAlone(const GeneratedLevelsData& data, int level) {
    // The level number goes into the preferences before any manager exists, so it is already there
    // when they start. Names are returned rather than objects because the pieces die with this
    // local engine.
    Engine alone;
    alone.Prefs().SetInt(LevelTracker::kLevelKey, level);
    alone.CreateObject("Level Manager").AddComponent<LevelManager>();
    alone.CreateObject("Score Manager").AddComponent<ScoreManager>();
    LevelGenerationManager& levels = AddLevelGeneration(alone.CreateObject("Generated Levels"),
                                                        BuildGeneratedLevelTemplates(data));
    alone.Tick(0.016f);
    alone.Tick(0.016f);
    // An empty sequence after laying a high level shows that its pieces came without recording
    // choices for the levels below it.
    EXPECT_EQ(levels.GetComponent<LevelProvider>()->sequence.Count(), 0) << "choices were filled in for earlier levels";
    return Names(Pieces(levels));
  }
  // Every call overwrites the same file, so the result must be used before the next call. The
  // stream is a temporary that closes at the end of its statement, which puts the text on disk
  // before the path is handed out. The malformed-JSON case expects this file name in its message,
  // so the two must change together.
  std::string WriteBad(const std::string& text) {
    const auto path = std::filesystem::temp_directory_path() / "lv_bad_pieces.json";
    std::ofstream(path) << text;
    return path.string();
  }

  Engine engine;
};

TEST_F(GeneratedLevelsTest, TheShippedPieceListHasEveryKindOfPieceAndEveryPieceIsFair) {
  GeneratedLevelsData data = Load();
  // Looking up a kind that never occurred yields 0 in the map, so a missing kind fails its minimum
  // below instead of throwing.
  std::set<std::string> names;
  std::map<PieceKind, int> kinds;
  for (const GeneratedPieceData& p : data.pieces) {
    names.insert(p.piece.name);
    ++kinds[p.kind];
    EXPECT_EQ(FindUnfairGap(p.piece, data.fairness), "") << p.piece.name;
  }
  EXPECT_GE(data.pieces.size(), 12u);
  for (const char* expected : {"Straight", "Left bend", "Right bend", "Ramp", "Zig-zag", "Arc", "Gate", "Ramp over hole"}) {
    EXPECT_EQ(names.count(expected), 1u) << expected;
  }
  EXPECT_GE(kinds[PieceKind::Rest], 4);
  EXPECT_GE(kinds[PieceKind::Obstacle], 3);
  EXPECT_GE(kinds[PieceKind::Hole], 2);
  EXPECT_FALSE(data.specialPieces.empty());
  EXPECT_EQ(data.finish.name, "Finish");
  EXPECT_FALSE(data.levels.empty());
}

TEST_F(GeneratedLevelsTest, ALevelLaysItsPiecesEndToEndAndTheFinishWithTheGroom) {
  engine.CreateObject("Level Manager").AddComponent<LevelManager>();
  engine.CreateObject("Score Manager").AddComponent<ScoreManager>();
  const GeneratedLevelTemplates templates = BuildGeneratedLevelTemplates(Load());
  LevelGenerationManager& levels = AddLevelGeneration(engine.CreateObject("Generated Levels"), templates);
  engine.Tick(0.016f);  // the level initialises
  engine.Tick(0.016f);  // the level piece lays its road on its first frame

  const std::vector<SceneObject*> pieces = Pieces(levels);
  // The first level's planned pieces and the finish.
  ASSERT_EQ(pieces.size(), PlanLevel(Load(), 1).slots.size() + 1);
  EXPECT_EQ(pieces.back()->Name(), "Finish");
  // Starts at the second piece, as the first has nothing before it. A piece's beginning marker
  // must meet the previous one's ending marker within a thousandth, or the road would show a gap
  // or step.
  for (size_t i = 1; i < pieces.size(); ++i) {
    const Vec3 begin = pieces[i]->FindChild("Beginning")->Position();
    const Vec3 end = pieces[i - 1]->FindChild("Ending")->Position();
    EXPECT_LT(glm::distance(begin, end), 1e-3f) << pieces[i]->Name();
  }
  // The piece and the gate inside it share the name "Finish"; this looks up the child, which must
  // also carry the tag of that name.
  SceneObject* gate = pieces.back()->FindChild("Finish");
  ASSERT_NE(gate, nullptr);
  EXPECT_EQ(gate->Tag(), "Finish");
  EXPECT_NE(pieces.back()->GetComponentInChildren<Animator>(), nullptr);  // the groom
}

TEST_F(GeneratedLevelsTest, ALevelNumberGetsTheSamePiecesEveryTimeItIsPlayed) {
  LevelManager& flow = engine.CreateObject("Level Manager").AddComponent<LevelManager>();
  engine.CreateObject("Score Manager").AddComponent<ScoreManager>();
  LevelGenerationManager& levels = AddLevelGeneration(engine.CreateObject("Generated Levels"),
                                                      BuildGeneratedLevelTemplates(Load()));
  engine.Tick(0.016f);
  engine.Tick(0.016f);
  // Copied as names, because the replay below destroys the pieces themselves.
  const std::vector<std::string> first = Names(Pieces(levels));
  // Losing before completing is what keeps the level number where it is, so the level built next
  // must match the first one name for name.
  flow.StartLevel();
  flow.LoseLevel();
  flow.CompleteLevel();  // the same level again
  engine.Tick(0.016f);
  engine.Tick(0.016f);
  EXPECT_EQ(Names(Pieces(levels)), first);
  // Only the new level's pieces are left.
  int roads = 0;
  // Objects marked for destruction can still turn up in the search, so they count as 0 and only
  // live roads add up.
  for (const auto& o : engine.FindObjectsOfType<GenerationManager>()) roads += o->IsDestroying() ? 0 : 1;
  EXPECT_EQ(roads, 1);
}

// Generation of a level costs the same whatever its number: nothing is filled in for the
// levels before it, so the highest level number is laid as quickly as the first one.
TEST_F(GeneratedLevelsTest, AHugeLevelNumberIsLaidLikeAnyOtherAndTheSameEveryTime) {
  const GeneratedLevelsData data = Load();
  // The second number is the largest int, where even adding one would overflow.
  for (const int level : {100000000, std::numeric_limits<int>::max()}) {
    const std::vector<std::string> names = LayAlone(data, level);
    EXPECT_EQ(names.size(), PlanLevel(data, level).slots.size() + 1) << level;
    // Laid again by a second engine, so the match has to come from the data and the level number
    // and not from pieces remembered by the first.
    EXPECT_EQ(LayAlone(data, level), names) << level;
  }
}

// Past the authored levels the road keeps changing: two levels in a row never share their
// piece sequence, twenty in a row show at least eight different pieces, and the curve gives
// later levels more pieces and more hazards, up to its cap.
TEST_F(GeneratedLevelsTest, GeneratedLevelsVaryFromOneToTheNextAndRiseAlongTheCurve) {
  const GeneratedLevelsData data = Load();
  std::vector<std::vector<std::string>> sequences;
  // Forty levels, with index i holding level 11 + i.
  for (int level = 11; level <= 50; ++level) {
    sequences.push_back(LayAlone(data, level));
    ASSERT_FALSE(sequences.back().empty()) << level;
  }
  for (size_t i = 1; i < sequences.size(); ++i) EXPECT_NE(sequences[i], sequences[i - 1]) << "level " << 11 + i;
  // Slides a window of twenty over the forty levels, from 11 to 30 up to 31 to 50. Adding to
  // `from` instead of subtracting from the size avoids unsigned wrap-around on a short list.
  for (size_t from = 0; from + 20 <= sequences.size(); ++from) {
    std::set<std::string> distinct;
    // Leaves out the last name, the finish that closes every level, so it does not count towards
    // the variety. The non-empty check above makes end() - 1 valid.
    for (size_t i = from; i < from + 20; ++i) distinct.insert(sequences[i].begin(), sequences[i].end() - 1);
    EXPECT_GE(distinct.size(), 8u) << "levels " << 11 + from << " to " << 30 + from;
  }
  // Everything that is not a rest counts as a hazard, so a new piece kind would be included
  // without a change here.
  const auto hazards = [](const LevelPlan& plan) {
    return std::count_if(plan.slots.begin(), plan.slots.end(), [](PieceKind k) { return k != PieceKind::Rest; });
  };
  // One level at the start of the curve, one on the way and one at the cap. Piece and hazard
  // counts must rise at both steps, while speed and spacing are compared only between the two
  // ends: faster, and closer together.
  const LevelPlan first = PlanLevel(data, 11), middle = PlanLevel(data, 35), cap = PlanLevel(data, 60);
  EXPECT_LT(first.slots.size(), middle.slots.size());
  EXPECT_LT(middle.slots.size(), cap.slots.size());
  EXPECT_LT(hazards(first), hazards(middle));
  EXPECT_LT(hazards(middle), hazards(cap));
  EXPECT_LT(first.speed, cap.speed);
  EXPECT_GT(first.spacing, cap.spacing);
  // Compares the slots kind by kind, so beyond the cap the order of kinds stays fixed too, not
  // just their number.
  EXPECT_EQ(PlanLevel(data, 5000).slots, cap.slots) << "the curve has no cap";
}

TEST_F(GeneratedLevelsTest, BadFilesNameTheFieldAndNothingIsBuilt) {
  struct Case { std::string text, fragment; };
  // Each text breaks one rule and is paired with a fragment its message must contain. In the
  // pinched piece, posts 2 wide at -1.5 and 1.5 end at -0.5 and 0.5 and leave only 1 unit between
  // them. The curve case puts its cap at level 10, before its start at 20. Text that is not JSON
  // has no field to name, so there the file name is expected.
  const std::vector<Case> cases{
      {"[1, 2]", "must be a JSON object"},
      {R"({"pieces": [], "finish": {"name": "F", "road": [{"length": 5}]}, "levels": [{"name": "L"}]})", "pieces"},
      {R"({"pieces": [{"name": "Bend", "road": [{"length": 5, "turn": 30}]}],
           "finish": {"name": "F", "road": [{"length": 5}]}, "levels": [{"name": "L"}]})", "turns must add up to 0"},
      {R"({"pieces": [{"name": "S", "road": [{"length": 5}]}], "levels": [{"name": "L"}]})", "finish"},
      {R"({"pieces": [{"name": "S", "road": [{"length": 5}]}], "finish": {"name": "F", "road": [{"length": 5}]},
           "levels": [{"name": "L", "extraPieces": 99}]})", "extraPieces"},
      {R"({"pieces": [{"name": "S", "road": [{"length": 5}], "kind": "wall"}],
           "finish": {"name": "F", "road": [{"length": 5}]}, "levels": [{"name": "L"}]})", "kind"},
      {R"({"pieces": [{"name": "S", "road": [{"length": 5}]},
                      {"name": "Pinch", "kind": "obstacle", "road": [{"length": 10}],
                       "items": [{"type": "obstacle", "at": 5, "x": -1.5, "width": 2},
                                 {"type": "obstacle", "at": 5, "x": 1.5, "width": 2}]}],
           "finish": {"name": "F", "road": [{"length": 5}]}, "levels": [{"name": "L"}]})", "narrower than the veil"},
      {R"({"difficulty": {"firstLevel": 20, "capLevel": 10},
           "pieces": [{"name": "S", "road": [{"length": 5}]}], "finish": {"name": "F", "road": [{"length": 5}]},
           "levels": [{"name": "L"}]})", "capLevel"},
      {R"({"difficulty": {"speed": {"first": 6, "last": 900}},
           "pieces": [{"name": "S", "road": [{"length": 5}]}], "finish": {"name": "F", "road": [{"length": 5}]},
           "levels": [{"name": "L"}]})", "last"},
      {R"({"pieces": [{"name": "S", "road": [{"length": 5}]}], "finish": {"name": "F", "road": [{"length": 5}]},
           "specialPieces": [{"from": 0}], "levels": [{"name": "L"}]})", "from"},
      {"{ not json", "lv_bad_pieces.json"},
  };
  for (const Case& c : cases) {
    // Declared inside the loop so that a message left by one case cannot satisfy the next.
    std::string error;
    EXPECT_FALSE(LoadGeneratedLevels(WriteBad(c.text), error)) << c.text;
    EXPECT_NE(error.find(c.fragment), std::string::npos) << error;
  }
  std::string error;
  // A file that cannot be opened has to fail like a bad one, with its full path in the message.
  EXPECT_FALSE(LoadGeneratedLevels("/nonexistent/pieces.json", error));
  EXPECT_NE(error.find("/nonexistent/pieces.json"), std::string::npos) << error;
}

}  // namespace
}  // namespace lv
