#pragma once
// LevelGenerator: instantiates a whole level piece, tags it with its level number, places it
// after the previous level piece and keeps the instances per level number, so that other
// code can ask for the level object of a level (or a component on it).

#include <map>
#include <optional>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "game/core/DoublePointInterval.h"
#include "game/generation/DefaultCollector.h"
#include "game/generation/ChainPositioner.h"
#include "game/generation/Generator.h"

namespace lv {

class LevelGenerator;
using LevelPositionerData = ChainData<LevelGenerator>;

/// Leaves the first level piece where it was authored and puts each later one's beginning
/// on the previous one's ending.
class LevelPositioner : public ChainPositioner<LevelGenerator> {
 public:
  Vec3 Place(const Data& data) override;
};

class LevelGenerator
    : public Generator<LevelGenerator, DefaultCollector, LevelPositioner, LevelPositionerData, SceneObject*, TemplateRef> {
 public:
  using LevelPositioner = lv::LevelPositioner;
  using Instances = std::vector<Ref<SceneObject>>;

  /// Generates for the current level number.
  SceneObject* Generate(TemplateRef level) override;
  /// Instantiates `level` as it was authored, adds its LevelInfo, places, records and
  /// collects it; null (with an error) when there is no template.
  SceneObject* Generate(const TemplateRef& level, int levelNumber);
  void Initialize() override;
  /// Not supported: the level sequence goes on from the last level piece.
  void ResetPosition() override;

  /// The instances of a level number in generation order, or null when there is none.
  const Instances* GetLevels(int level) const;
  const Instances* GetLevels() const;
  /// The first instance of a level number; null without an entry. Throws
  /// std::out_of_range when the entry exists but its instances were all cleared.
  SceneObject* GetLevel(int level) const;
  SceneObject* GetLevel() const;
  template <class T>
  T* GetLevel(int level) const {
    SceneObject* instance = GetLevel(level);
    return instance ? instance->GetComponent<T>() : nullptr;
  }
  template <class T>
  T* GetLevel() const {
    return GetLevel<T>(CurrentLevel());
  }

  /// Destroys every level instance. The collector's list and the previous interval stay, so
  /// the next level piece still attaches to the one just cleared (it exists until the end
  /// of the frame).
  void Clear() override;
  using Generator::Clear;
  /// Destroys the instances of one level number; nothing without an entry.
  void Clear(int level);
  /// Destroys the first instance of a level number; false when there was none.
  bool ClearFirst(int level);
  bool ClearFirst();

  std::optional<DoublePointInterval> lastGeneratedEntity;  ///< the most recent level piece's interval

 private:
  friend class lv::LevelPositioner;
  static int CurrentLevel();

  std::map<int, Instances> level_generatedEntity_relations;
  std::optional<Vec3> lastEndPosition_;  // the previous ending, for when its marker is gone
};

}  // namespace lv
