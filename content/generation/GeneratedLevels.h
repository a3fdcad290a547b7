#pragma once
// GeneratedLevels: the road pieces and level templates of generated levels as they stand
// in content/generation/pieces.json: ordinary pieces (each a short road with its items,
// entered at its start and left at its end, heading along +z at both), special pieces due
// at fixed piece numbers, the finish piece with the groom, and level templates that lay a
// number of pieces and the finish through the generation pipeline, the same pieces every
// time a level number is played.

#include <optional>
#include <string>
#include <vector>

#include "content/format/LevelData.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "game/generation/LevelGenerationManager.h"
#include "game/generation/SpecialPiece.h"

namespace lv {

struct SpecialPieceData {
  LevelData piece;
  int from = 1;    ///< first piece number at which it is due
  int repeat = 0;  ///< period after that; 0: only once
};

struct GeneratedLevelData {
  std::string name;
  int pieces = 5;  ///< ordinary and special pieces before the finish
};

struct GeneratedLevelsData {
  std::vector<LevelData> pieces;
  std::vector<SpecialPieceData> specialPieces;
  LevelData finish;
  std::vector<GeneratedLevelData> levels;
};

/// Reads and checks the file; an error text naming the file and the field on failure.
std::optional<GeneratedLevelsData> LoadGeneratedLevels(const std::string& path, std::string& error);

/// The templates built from the data.
struct GeneratedLevelTemplates {
  std::vector<TemplateRef> pieces;
  std::vector<SpecialPiece> specialPieces;
  TemplateRef finish;
  std::vector<TemplateRef> levels;
};

/// A piece: its road (spline, strip, ground shape) and items, with "Beginning" at the start
/// of the road and "Ending" at its end; the finish piece also has the gate and the groom.
TemplateRef BuildPieceTemplate(const LevelData& piece, bool withFinish = false);
GeneratedLevelTemplates BuildGeneratedLevelTemplates(const GeneratedLevelsData& data);

/// Gives `object` the level generation manager, its level provider (the level templates in
/// order) and generator, so that each level initialisation builds the next generated level.
LevelGenerationManager& AddLevelGeneration(SceneObject& object, const GeneratedLevelTemplates& templates);

}  // namespace lv
