#include "content/generation/GeneratedLevels.h"

#include <cmath>
#include <utility>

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

// A whole generated level: a piece pipeline that lays `pieces` pieces and the finish on its
// first frame, seeded from its level number, and takes them along when it goes.
TemplateRef BuildLevelTemplate(const GeneratedLevelData& level, const std::vector<TemplateRef>& ordinary,
                               const std::vector<SpecialPiece>& special, const TemplateRef& finish) {
  return MakeTemplate(level.name, [level, ordinary, special, finish](SceneObject& root) {
    SceneObject& pieces = root.CreateChild("Pieces");
    root.AddComponent<DefaultCollector>();
    root.AddComponent<DefaultGenerator>()._root = pieces;
    auto& provider = root.AddComponent<DefaultProvider>();
    provider.pieces = ordinary;
    provider.specialPieces = special;
    provider.KeepSameLevels = true;
    auto& manager = root.AddComponent<GenerationManager>();
    manager.provider = &provider;
    manager._finishTemplate = finish;
    root.AddComponent<AmountGenerationModifier>().NumberOfPieces = level.pieces;
    root.AddComponent<DestructionGenerationManagerModifier>();
  });
}

}  // namespace

std::optional<GeneratedLevelsData> LoadGeneratedLevels(const std::string& path, std::string& error) {
  auto json = json::ParseFile(path, error);
  if (!json) return std::nullopt;
  JsonReader reader(*json, path);
  if (!reader.IsObject()) {
    error = path + ": the generated levels must be a JSON object";
    return std::nullopt;
  }
  GeneratedLevelsData data;
  for (auto& piece : reader.Array("pieces")) data.pieces.push_back(ReadPiece(piece));
  if (data.pieces.empty()) reader.Fail("pieces", "needs at least one piece");
  for (auto& special : reader.Array("specialPieces")) {
    SpecialPieceData s;
    special.Read("from", s.from);
    special.Read("repeat", s.repeat);
    if (s.from < 1) special.Fail("from", "must be at least 1");
    if (s.repeat < 0) special.Fail("repeat", "must not be negative");
    if (auto piece = special.Object("piece")) {
      s.piece = ReadPiece(*piece);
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
    entry.Read("pieces", level.pieces);
    if (level.name.empty()) entry.Fail("name", "every level needs a name");
    if (level.pieces < 1 || level.pieces > 100) entry.Fail("pieces", "must lie within 1..100");
    entry.WarnUnknownKeys();
    data.levels.push_back(std::move(level));
  }
  if (data.levels.empty()) reader.Fail("levels", "needs at least one level");
  reader.WarnUnknownKeys();
  if (!reader.Ok()) {
    error = reader.Errors().front();
    return std::nullopt;
  }
  return data;
}

TemplateRef BuildPieceTemplate(const LevelData& piece, bool withFinish) {
  return MakeTemplate(piece.name, [piece, withFinish](SceneObject& root) {
    Engine& engine = root.GetEngine();
    // Built where the root stands; the generator moves the finished piece into place.
    root.CreateChild("Beginning").SetPosition(root.Position());
    const AuthoredRoad road = BuildAuthoredRoad(engine, root, piece);
    if (withFinish) BuildAuthoredFinish(engine, root, road, piece.roadWidth, kFinishFromEnd);
    root.CreateChild("Ending").SetPosition(road.layout.At(road.layout.Length()).position);
  });
}

GeneratedLevelTemplates BuildGeneratedLevelTemplates(const GeneratedLevelsData& data) {
  GeneratedLevelTemplates templates;
  for (const LevelData& piece : data.pieces) templates.pieces.push_back(BuildPieceTemplate(piece));
  for (const SpecialPieceData& special : data.specialPieces) {
    templates.specialPieces.push_back(SpecialPiece{BuildPieceTemplate(special.piece), special.from, special.repeat});
  }
  templates.finish = BuildPieceTemplate(data.finish, true);
  for (const GeneratedLevelData& level : data.levels) {
    templates.levels.push_back(BuildLevelTemplate(level, templates.pieces, templates.specialPieces, templates.finish));
  }
  return templates;
}

LevelGenerationManager& AddLevelGeneration(SceneObject& object, const GeneratedLevelTemplates& templates) {
  Engine::ConstructionScope scope(object.GetEngine());
  object.AddComponent<DefaultCollector>();
  object.AddComponent<LevelGenerator>();
  auto& provider = object.AddComponent<LevelProvider>();
  provider.levels = templates.levels;
  auto& manager = object.AddComponent<LevelGenerationManager>();
  manager.provider = &provider;
  return manager;
}

}  // namespace lv
