/*
 * Reads the generation data, plans levels from it and wraps its pieces in templates. Loading
 * checks every piece against the fairness rule and gives back either a whole data set or an error.
 * PlanLevel then works by arithmetic alone, with no random draw, so a level number and its extra
 * pieces always give the same plan. The level templates share one copy of the data and one finish
 * template, and each adds a GeneratedLevelPlan that does its planning when the level is created.
 */
#include "content/generation/GeneratedLevels.h"

#include <nlohmann/json.hpp>
#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

#include "content/generation/GeneratedLevelPlan.h"
#include "content/road/AuthoredRoad.h"
#include "engine/core/Engine.h"
#include "engine/core/Json.h"
#include "game/generation/AmountGenerationModifier.h"
#include "game/generation/DefaultCollector.h"
#include "game/generation/DefaultGenerator.h"
#include "game/generation/DefaultProvider.h"
#include "game/generation/DestructionGenerationManagerModifier.h"
#include "game/generation/GenerationManager.h"

namespace lv {
namespace {

constexpr float kFinishFromEnd = 8;   // the gate stands this far before the finish road ends
constexpr float kStraight = 1e-3f;    // heading left at the end of a piece, in degrees
constexpr int kMaxPieces = 100;       // pieces of one level, finish not counted
constexpr float kMinSpeed = 1, kMaxSpeed = 20;

// Reads the name first because ReadLevelData needs it. Turns of 30 and -30 degrees pass the
// heading check, while 30 and -20 fail it. A failure is only recorded, so the caller still
// receives a piece and goes on reading.
LevelData ReadPiece(JsonReader& reader) {
  std::string name;
  reader.Read("name", name);
  if (name.empty()) reader.Fail("name", "every piece needs a name");
  LevelData piece = ReadLevelData(reader, name);
  // The positioners only move pieces, never turn them: a piece must leave the way it came.
  float heading = 0;
  for (const RoadSection& s : piece.road) heading += s.turn;
  if (std::abs(heading) > kStraight) reader.Fail("road", "the turns must add up to 0 so the next piece lines up");
  return piece;
}

// An unknown name gives nullopt, which leaves the error text to the caller, who knows the entry it
// came from.
std::optional<PieceKind> KindNamed(const std::string& name) {
  if (name == "rest") return PieceKind::Rest;
  if (name == "obstacle") return PieceKind::Obstacle;
  if (name == "hole") return PieceKind::Hole;
  return std::nullopt;
}

// A missing key keeps the default of the curve. Both ends are held to the range, and since values
// in between are linear, every level then stays within it too.
void ReadCurveValue(JsonReader& curve, const std::string& key, CurveValue& value, float lo, float hi) {
  auto entry = curve.Object(key);
  if (!entry) return;
  entry->Read("first", value.first);
  entry->Read("last", value.last);
  entry->WarnUnknownKeys();
  const std::string range = "must lie within " + std::to_string(lo) + ".." + std::to_string(hi);
  // The negated form also turns away NaN, for which every comparison is false.
  if (!(value.first >= lo && value.first <= hi)) entry->Fail("first", range);
  if (!(value.last >= lo && value.last <= hi)) entry->Fail("last", range);
}

void ReadCurve(JsonReader& reader, DifficultyCurve& curve) {
  auto entry = reader.Object("difficulty");
  if (!entry) return;
  entry->Read("firstLevel", curve.firstLevel);
  entry->Read("capLevel", curve.capLevel);
  if (curve.firstLevel < 1) entry->Fail("firstLevel", "must be at least 1");
  // Progress divides by the distance between these two levels, so they must differ and stand in
  // this order.
  if (curve.capLevel <= curve.firstLevel) entry->Fail("capLevel", "must come after firstLevel");
  ReadCurveValue(*entry, "pieces", curve.pieces, 1, kMaxPieces);
  ReadCurveValue(*entry, "hazards", curve.hazards, 0, 1);
  ReadCurveValue(*entry, "holes", curve.holes, 0, 1);
  ReadCurveValue(*entry, "spacing", curve.spacing, 0.5f, 2);
  ReadCurveValue(*entry, "speed", curve.speed, kMinSpeed, kMaxSpeed);
  entry->WarnUnknownKeys();
}

void ReadFairness(JsonReader& reader, FairnessRule& rule) {
  auto entry = reader.Object("fairness");
  if (!entry) return;
  entry->Read("veilWidth", rule.veilWidth);
  entry->Read("margin", rule.margin);
  if (!(rule.veilWidth > 0 && rule.veilWidth < 5)) entry->Fail("veilWidth", "must lie within 0..5");
  if (!(rule.margin >= 0 && rule.margin < 5)) entry->Fail("margin", "must lie within 0..5");
  entry->WarnUnknownKeys();
}

// A whole generated level: a piece pipeline that lays the planned pieces and the finish on
// its first frame, seeded from its level number, and takes them along when it goes.
TemplateRef BuildLevelTemplate(const GeneratedLevelData& level, std::shared_ptr<const GeneratedLevelsData> data,
                               const TemplateRef& finish, std::string source) {
  // The builder captures copies, the data through its shared pointer, because it runs later, when
  // the caller's references may be gone.
  return MakeTemplate(level.name, std::move(source), [level, data, finish](SceneObject& root) {
    SceneObject& pieces = root.CreateChild("Pieces");
    root.AddComponent<DefaultCollector>();
    root.AddComponent<DefaultGenerator>()._root = pieces;
    auto& provider = root.AddComponent<DefaultProvider>();
    provider.KeepSameLevels = true;
    auto& manager = root.AddComponent<GenerationManager>();
    manager.provider = &provider;
    manager._finishTemplate = finish;
    // Planned before the amount modifier's first frame lays the pieces.
    auto& plan = root.AddComponent<GeneratedLevelPlan>();
    plan.data = data;
    plan.extraPieces = level.extraPieces;
    root.AddComponent<AmountGenerationModifier>();
    root.AddComponent<DestructionGenerationManagerModifier>();
  });
}

}  // namespace

float DifficultyCurve::Progress(int level) const {
  if (level <= firstLevel) return 0;
  if (level >= capLevel) return 1;
  return static_cast<float>(level - firstLevel) / static_cast<float>(capLevel - firstLevel);
}

std::optional<GeneratedLevelsData> LoadGeneratedLevels(const std::string& path, std::string& error) {
  auto json = json::ParseFile(path, error);
  if (!json) return std::nullopt;
  JsonReader reader(*json, path);
  if (!reader.IsObject()) {
    error = path + ": the generated levels must be a JSON object";
    return std::nullopt;
  }
  GeneratedLevelsData data;
  // Must come before the pieces: each is checked against this rule as it is read, and would
  // otherwise be measured with the default veil and margin.
  ReadFairness(reader, data.fairness);
  ReadCurve(reader, data.curve);
  std::set<std::string> names;
  for (auto& entry : reader.Array("pieces")) {
    GeneratedPieceData piece;
    std::string kind = "rest";
    entry.Read("kind", kind);
    entry.Read("from", piece.from);
    if (auto k = KindNamed(kind)) {
      piece.kind = *k;
    } else {
      entry.Fail("kind", "\"" + kind + "\" is not one of rest, obstacle, hole");
    }
    if (piece.from < 1) entry.Fail("from", "must be at least 1");
    piece.piece = ReadPiece(entry);
    if (!names.insert(piece.piece.name).second) entry.Fail("name", "\"" + piece.piece.name + "\" is used twice");
    if (std::string unfair = FindUnfairGap(piece.piece, data.fairness); !unfair.empty()) entry.Fail("items", unfair);
    data.pieces.push_back(std::move(piece));
  }
  if (data.pieces.empty()) reader.Fail("pieces", "needs at least one piece");
  // Every level opens with a rest piece, so one must be open at level 1 already; one that opens at
  // level 5 would leave levels 1 to 4 without.
  const bool anyRest = std::any_of(data.pieces.begin(), data.pieces.end(),
                                   [](const GeneratedPieceData& p) { return p.kind == PieceKind::Rest && p.from <= 1; });
  if (!data.pieces.empty() && !anyRest) reader.Fail("pieces", "needs a rest piece from level 1 on to open every level");
  for (auto& special : reader.Array("specialPieces")) {
    SpecialPieceData s;
    special.Read("from", s.from);
    special.Read("repeat", s.repeat);
    if (s.from < 1) special.Fail("from", "must be at least 1");
    if (s.repeat < 0) special.Fail("repeat", "must not be negative");
    if (auto piece = special.Object("piece")) {
      s.piece = ReadPiece(*piece);
      if (std::string unfair = FindUnfairGap(s.piece, data.fairness); !unfair.empty()) piece->Fail("items", unfair);
    } else {
      special.Fail("piece", "is missing");
    }
    special.WarnUnknownKeys();
    data.specialPieces.push_back(std::move(s));
  }
  if (auto finish = reader.Object("finish")) {
    data.finish = ReadPiece(*finish);
  } else {
    reader.Fail("finish", "is missing");
  }
  for (auto& entry : reader.Array("levels")) {
    GeneratedLevelData level;
    entry.Read("name", level.name);
    entry.Read("extraPieces", level.extraPieces);
    if (level.name.empty()) entry.Fail("name", "every level needs a name");
    if (level.extraPieces < -10 || level.extraPieces > 10) entry.Fail("extraPieces", "must lie within -10..10");
    entry.WarnUnknownKeys();
    data.levels.push_back(std::move(level));
  }
  if (data.levels.empty()) reader.Fail("levels", "needs at least one level");
  reader.WarnUnknownKeys();
  // Failed checks don't stop the reading, so data may be half valid by now. It is given up as a
  // whole, and only the first error is reported.
  if (!reader.Ok()) {
    error = reader.Errors().front();
    return std::nullopt;
  }
  return data;
}

// Rounds in a chain: pieces from the curve, hazards from the pieces, holes from the hazards. With
// the default curve, level 11 gets 5 pieces, 2 hazards and no hole; level 60 gets 14 pieces, 10
// hazards and 4 holes.
LevelPlan PlanLevel(const GeneratedLevelsData& data, int level, int extraPieces) {
  const DifficultyCurve& curve = data.curve;
  const float t = curve.Progress(level);
  LevelPlan plan;
  plan.level = level;
  plan.spacing = curve.spacing.At(t);
  plan.speed = curve.speed.At(t);
  // At least one piece remains however many extraPieces takes away. This also keeps the upper
  // bound count - 1 below from going negative, which std::clamp does not allow.
  const int count = std::clamp(static_cast<int>(std::lround(curve.pieces.At(t))) + extraPieces, 1, kMaxPieces);
  // The first piece is always a rest piece, so she is up to speed before the first hazard.
  const int hazards = std::clamp(static_cast<int>(std::lround(static_cast<float>(count) * curve.hazards.At(t))), 0,
                                 count - 1);
  const int holes = std::clamp(static_cast<int>(std::lround(static_cast<float>(hazards) * curve.holes.At(t))), 0, hazards);
  plan.slots.assign(static_cast<size_t>(count), PieceKind::Rest);
  for (int i = 0; i < hazards; ++i) {
    // Spread evenly over the pieces after the first; holes spread evenly among them.
    const int slot = 1 + (2 * i + 1) * (count - 1) / (2 * hazards);
    // A hole falls wherever the running share i * holes / hazards reaches a new whole number,
    // which happens exactly holes times. For 10 hazards and 4 holes that is at i = 2, 4, 7 and 9.
    // With 14 pieces, these hazards stand in slots 4, 6, 10 and 13. As hazards never exceed count
    // - 1, no two share a slot.
    const bool hole = (i + 1) * holes / hazards > i * holes / hazards;
    plan.slots[static_cast<size_t>(slot)] = hole ? PieceKind::Hole : PieceKind::Obstacle;
  }
  return plan;
}

// Road and items scale together, so an item keeps its place relative to the bends: at 0.8, a
// section of 20 becomes 16 and an item at 10 moves to 8. Turns are left alone, so the heading
// still adds up to 0.
LevelData SpacedPiece(const LevelData& piece, float spacing) {
  LevelData spaced = piece;
  for (RoadSection& s : spaced.road) s.length *= spacing;
  for (LevelItem& item : spaced.items) item.at *= spacing;
  return spaced;
}

// The builder holds its own copy of the piece, since callers may pass a temporary such as the
// result of SpacedPiece. The ending is taken from the finished road's layout, so it follows bends
// and spacing.
TemplateRef BuildPieceTemplate(const LevelData& piece, std::string source, bool withFinish) {
  return MakeTemplate(piece.name, std::move(source), [piece, withFinish](SceneObject& root) {
    Engine& engine = root.GetEngine();
    // Built where the root stands; the generator moves the finished piece into place.
    root.CreateChild("Beginning").SetPosition(root.Position());
    const AuthoredRoad road = BuildAuthoredRoad(engine, root, piece);
    if (withFinish) BuildAuthoredFinish(engine, root, road, piece.roadWidth, kFinishFromEnd);
    root.CreateChild("Ending").SetPosition(road.layout.At(road.layout.Length()).position);
  });
}

// Copies the data once into shared ownership, so the templates do not depend on the caller's
// object. The finish is built before the levels because each level template captures it.
GeneratedLevelTemplates BuildGeneratedLevelTemplates(const GeneratedLevelsData& data) {
  GeneratedLevelTemplates templates;
  templates.data = std::make_shared<const GeneratedLevelsData>(data);
  templates.finish = BuildPieceTemplate(data.finish, "generation finish", true);
  for (size_t i = 0; i < data.levels.size(); ++i) {
    templates.levels.push_back(BuildLevelTemplate(data.levels[i], templates.data, templates.finish,
                                                  "generation levels[" + std::to_string(i) + "]"));
  }
  return templates;
}

// Only sets the components up on the object; the returned manager is what the caller uses to start
// levels.
LevelGenerationManager& AddLevelGeneration(SceneObject& object, const GeneratedLevelTemplates& templates) {
  Engine::ConstructionScope scope(object.GetEngine());
  object.AddComponent<DefaultCollector>();
  object.AddComponent<LevelGenerator>();
  auto& provider = object.AddComponent<LevelProvider>();
  provider.levels = templates.levels;
  // The templates take turns: a least-recently-used draw would first fill in the choice for
  // every level number before the one asked for, so a high level number would cost memory
  // and time in proportion. Everything else a level gets follows from its number alone.
  provider.nonRandomProgression = true;
  auto& manager = object.AddComponent<LevelGenerationManager>();
  manager.provider = &provider;
  return manager;
}

}  // namespace lv
