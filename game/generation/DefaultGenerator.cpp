#include "game/generation/DefaultGenerator.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/level/LevelManager.h"

namespace lv {

Vec3 DefaultPositioner::Place(const Data& data) {
  DefaultGenerator& generator = *data.Generator;
  SceneObject& instance = *data.SceneObject;
  DoublePointInterval interval = IntervalOf(instance);

  const auto& previous = data.PreviousGeneratedEntity;
  Vec3 attachment;
  if (previous && IsAlive(previous->Pivot) && IsAlive(previous->Ending)) {
    attachment = previous->Ending->Position();
  } else if (SceneObject* kept = previous ? generator.EndPoint() : nullptr) {
    // The previous piece is gone: the end point kept its ending position.
    attachment = DoublePointInterval(kept).Ending->Position();
  } else {
    attachment = generator.Owner().Position();  // the first piece
  }
  const Vec3 placed = attachment + interval.VectorFromBeginningToPivot();
  instance.SetPosition(placed);
  generator.lastGeneratedEntity = std::move(interval);
  return placed;
}

void DefaultGenerator::OnCreate() {
  Generator::OnCreate();
  Engine& engine = GetEngine();
  if (!_root) {
    SceneObject& root = engine.CreateObject("[Root] " + Owner().Name());
    root.SetPosition(Owner().Position());
    _root = root;
  }
  // Made where the first piece will attach, so that distances read sensibly before it.
  SceneObject& endPoint = engine.CreateObject("[End Point] " + Owner().Name());
  endPoint.SetPosition(Owner().Position());
  _temporaryEndPoint = endPoint;
}

void DefaultGenerator::OnDestroyed() {
  if (SceneObject* kept = _temporaryEndPoint.Get()) kept->Destroy();
}

void DefaultGenerator::Initialize() {
  positioner = std::make_shared<DefaultPositioner>();
  Generator::Initialize();
}

SceneObject* DefaultGenerator::Generate(TemplateRef piece) {
  LevelManager* manager = LevelManager::Instance();
  return Generate(piece, manager ? manager->Level() : LevelTracker::DEFAULT_LEVEL);
}

SceneObject* DefaultGenerator::Generate(const TemplateRef& piece, int entityNumber) {
  if (!piece) {
    Log::Write(LogLevel::Error, "nothing to generate: the template is missing", Owner().Name());
    return nullptr;
  }
  if (!positioner) Initialize();  // used on its own, without a manager
  SceneObject& instance = piece->Instantiate(_root.Get(), true);
  // The previous interval is handed over, not copied: Place sets the new one.
  positioner->Place(DefaultPositionerData{this, &instance, std::exchange(lastGeneratedEntity, std::nullopt)});
  Record(entityNumber, instance);
  if (collector) collector->Collect(instance);
  _endPoint = lastGeneratedEntity->Ending;
  if (SceneObject* kept = _temporaryEndPoint.Get()) kept->SetPosition(_endPoint->Position());
  return &instance;
}

void DefaultGenerator::Record(int entityNumber, SceneObject& instance) {
  // Pieces cleared since are dropped now and then, so that endless generation does not
  // grow the record without bound: whenever it has doubled since the last sweep.
  if (++recorded_ > 2 * std::max(keptAtLastSweep_, 32)) {
    keptAtLastSweep_ = 0;
    for (auto it = entityNumber_generatedEntity_relations.begin(); it != entityNumber_generatedEntity_relations.end();) {
      std::erase_if(it->second, [](const Ref<SceneObject>& o) { return !o; });
      keptAtLastSweep_ += static_cast<int>(it->second.size());
      it = it->second.empty() ? entityNumber_generatedEntity_relations.erase(it) : std::next(it);
    }
    recorded_ = keptAtLastSweep_;
  }
  entityNumber_generatedEntity_relations[entityNumber].emplace_back(instance);
}

std::vector<SceneObject*> DefaultGenerator::GeneratedEntities(int entityNumber) const {
  std::vector<SceneObject*> out;
  auto it = entityNumber_generatedEntity_relations.find(entityNumber);
  if (it == entityNumber_generatedEntity_relations.end()) return out;
  for (const Ref<SceneObject>& o : it->second) {
    if (o) out.push_back(o.Get());
  }
  return out;
}

void DefaultGenerator::ResetPosition() {
  lastGeneratedEntity.reset();
  // Before the first piece there is no ending marker to move; the kept one still goes.
  if (SceneObject* end = _endPoint.Get()) end->SetPosition(Vec3{0});
  if (SceneObject* kept = _temporaryEndPoint.Get()) kept->SetPosition(Vec3{0});
}

SceneObject* DefaultGenerator::EndPoint() {
  if (!_endPoint) _endPoint = _temporaryEndPoint;
  return _endPoint.Get();
}

}  // namespace lv
