#pragma once
// GeneratedLevels: the road pieces and level templates of generated levels as they stand
// in content/generation/pieces.json: ordinary pieces (each a short road with its items,
// entered at its start and left at its end, heading along +z at both) of three kinds —
// rest pieces, obstacle pieces and hole pieces, each from a first level on — special
// pieces due at fixed piece numbers, the finish piece with the groom, the difficulty
// curve that sets a level's length, its share of hazards and holes, how close its items
// stand and its speed by level number, the fairness rule every hazard row keeps, and level
// templates that lay the pieces and the finish through the generation pipeline, the same
// pieces every time a level number is played.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/format/LevelData.h"
#include "content/generation/FairGaps.h"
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

enum class PieceKind { Rest, Obstacle, Hole };

struct GeneratedPieceData {
  LevelData piece;
  PieceKind kind = PieceKind::Rest;
  int from = 1;  ///< first level number at which the piece may appear
};

/// A value that moves linearly from `first` (at the curve's first level) to `last` (at its
/// cap level) and stays there.
struct CurveValue {
  float first = 0;
  float last = 0;
  float At(float t) const { return first + (last - first) * t; }
};

struct DifficultyCurve {
  int firstLevel = 11;  ///< the level number the first values belong to
  int capLevel = 60;    ///< from here on every value stays at its last
  CurveValue pieces{5, 14};      ///< pieces before the finish
  CurveValue hazards{0.3f, 0.7f};  ///< share of those pieces that carry obstacles or holes
  CurveValue holes{0.1f, 0.4f};    ///< share of the hazard pieces that are hole pieces
  CurveValue spacing{1, 0.8f};     ///< along-road scale of every piece: lower stands items closer
  CurveValue speed{6, 7.5f};       ///< the bride's running speed, world units per second

  /// 0 at or before firstLevel, 1 at or after capLevel.
  float Progress(int level) const;
};

struct GeneratedLevelData {
  std::string name;
  int extraPieces = 0;  ///< added to the curve's piece count
};

struct GeneratedLevelsData {
  std::vector<GeneratedPieceData> pieces;
  std::vector<SpecialPieceData> specialPieces;
  LevelData finish;
  std::vector<GeneratedLevelData> levels;
  DifficultyCurve curve;
  FairnessRule fairness;
};

/// Reads and checks the file; an error text naming the file and the field on failure.
std::optional<GeneratedLevelsData> LoadGeneratedLevels(const std::string& path, std::string& error);

/// What a level number gets: the kind of each piece in order, how close its items stand and
/// how fast she runs. Depends on the level number alone and costs the same for every one.
struct LevelPlan {
  int level = 1;
  std::vector<PieceKind> slots;  ///< before the finish
  float spacing = 1;
  float speed = 6;
};
LevelPlan PlanLevel(const GeneratedLevelsData& data, int level, int extraPieces = 0);

/// The templates built from the data.
struct GeneratedLevelTemplates {
  std::shared_ptr<const GeneratedLevelsData> data;
  TemplateRef finish;
  std::vector<TemplateRef> levels;
};

/// A piece: its road (spline, strip, ground shape) and items, with "Beginning" at the start
/// of the road and "Ending" at its end; the finish piece also has the gate and the groom.
/// `source` names the piece's place in the generation data, e.g. "generation pieces[3]":
/// two pieces of one name are two templates.
TemplateRef BuildPieceTemplate(const LevelData& piece, std::string source, bool withFinish = false);
/// `piece` with every distance along the road scaled by `spacing`; widths stay.
LevelData SpacedPiece(const LevelData& piece, float spacing);
GeneratedLevelTemplates BuildGeneratedLevelTemplates(const GeneratedLevelsData& data);

/// Gives `object` the level generation manager, its level provider (the level templates in
/// turn) and generator, so that each level initialisation builds the next generated level.
LevelGenerationManager& AddLevelGeneration(SceneObject& object, const GeneratedLevelTemplates& templates);

}  // namespace lv
