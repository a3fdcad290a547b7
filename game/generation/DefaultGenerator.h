#pragma once
// DefaultGenerator: instantiates pieces under a root object and lays them end to end: each
// new piece's beginning marker goes on the previous piece's ending marker. It keeps an end
// point where the next piece would attach, which survives the destruction of the last piece.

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

class DefaultGenerator;
using DefaultPositionerData = ChainData<DefaultGenerator>;

/// Places a piece so that its beginning touches the previous piece's ending.
class DefaultPositioner : public ChainPositioner<DefaultGenerator> {
 public:
  Vec3 Place(const Data& data) override;
};

class DefaultGenerator
    : public Generator<DefaultGenerator, DefaultCollector, DefaultPositioner, DefaultPositionerData, SceneObject*, TemplateRef> {
 public:
  using DefaultPositioner = lv::DefaultPositioner;

  /// Generates for the current level number.
  SceneObject* Generate(TemplateRef piece) override;
  /// Instantiates `piece` under the root, places it, records it under `entityNumber` and
  /// collects it; null (with an error) when there is no template.
  SceneObject* Generate(const TemplateRef& piece, int entityNumber);
  /// Makes a fresh positioner and hands it this generator.
  void Initialize() override;
  /// Forgets the previous piece: the next one starts at the generator again.
  void ResetPosition() override;

  /// Where the next piece attaches: the last piece's ending marker, or, once that is gone,
  /// the marker that was kept at its position.
  SceneObject* EndPoint();
  SceneObject* Root() const { return _root.Get(); }
  /// The live pieces generated while `entityNumber` was the level number.
  std::vector<SceneObject*> GeneratedEntities(int entityNumber) const;

  /// Makes the root (unless authored) and the kept end-point marker.
  void OnCreate() override;
  /// The kept end-point marker goes with its generator.
  void OnDestroyed() override;

  std::optional<DoublePointInterval> lastGeneratedEntity;  ///< the most recent piece's interval
  Ref<SceneObject> _root;                                  ///< parent of every piece (authored, or made)

 private:
  void Record(int entityNumber, SceneObject& instance);

  std::map<int, std::vector<Ref<SceneObject>>> entityNumber_generatedEntity_relations;
  Ref<SceneObject> _temporaryEndPoint;
  Ref<SceneObject> _endPoint;
  int recorded_ = 0;         // entries in the record, dead ones included
  int keptAtLastSweep_ = 0;  // live entries the last sweep left
};

}  // namespace lv
