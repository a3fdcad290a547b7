/*
 * Builds level pieces one after another and keeps them per level number. Generate instantiates the
 * template, hands the positioner the interval of the piece before, then records the instance and
 * passes it to the collector. The positioner writes the new interval and ending back into the
 * generator, so each placement depends on the one before it. Lookups and clears both work on the
 * per-level map, and the forms without a level number use the level manager's current one.
 */
#include "game/generation/LevelGenerator.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/NotImplementedError.h"
#include "game/level/LevelInfo.h"
#include "game/level/LevelManager.h"

namespace lv {

Vec3 LevelPositioner::Place(const Data& data) {
  LevelGenerator& generator = *data.Generator;
  SceneObject& instance = *data.SceneObject;
  DoublePointInterval interval = IntervalOf(instance);

  Vec3 placed{0};
  const auto& previous = data.PreviousGeneratedEntity;
  std::optional<Vec3> attachment;
  if (previous && IsAlive(previous->Ending)) {
    attachment = previous->Ending->Position();
  } else if (previous) {
    // The previous level piece went in an earlier frame: attach where it ended.
    attachment = generator.lastEndPosition_;
  }
  // Puts the beginning on the attachment point: with the previous ending at x = 10 and the pivot 2
  // beyond the beginning, the pivot goes to x = 12. Without a previous piece the instance keeps
  // its authored position.
  if (attachment) {
    instance.SetPosition(*attachment + interval.VectorFromBeginningToPivot());
    placed = instance.Position();
  }
  // Read after the move, so that it is the ending's final position, and before the interval is
  // moved from on the next line.
  generator.lastEndPosition_ = interval.Ending->Position();
  generator.lastGeneratedEntity = std::move(interval);
  return placed;
}

int LevelGenerator::CurrentLevel() {
  LevelManager* manager = LevelManager::Instance();
  return manager ? manager->Level() : LevelTracker::DEFAULT_LEVEL;
}

void LevelGenerator::Initialize() {
  // Made before the base Initialize, so that the positioner is already in place when that runs.
  positioner = std::make_shared<LevelPositioner>();
  Generator::Initialize();
}

SceneObject* LevelGenerator::Generate(TemplateRef level) { return Generate(level, CurrentLevel()); }

SceneObject* LevelGenerator::Generate(const TemplateRef& level, int levelNumber) {
  if (!level) {
    Log::Write(LogLevel::Error, "no level template to generate level " + std::to_string(levelNumber), Owner().Name());
    return nullptr;
  }
  if (!positioner) Initialize();  // used on its own, without a manager
  SceneObject* instance = nullptr;
  {
    // One construction scope: the level number is there when the piece's own components
    // are created, so that they can follow it.
    Engine::ConstructionScope scope(GetEngine());
    instance = &level->Instantiate();
    instance->AddComponent<LevelInfo>().SetLevel(levelNumber);
  }
  // The exchange hands the previous interval over and leaves lastGeneratedEntity empty until Place
  // stores the new piece's interval in it.
  positioner->Place(LevelPositionerData{this, instance, std::exchange(lastGeneratedEntity, std::nullopt)});
  // Creates the level's entry on first use; further pieces of the same level are appended, so the
  // front is the oldest one left.
  level_generatedEntity_relations[levelNumber].emplace_back(*instance);
  if (collector) collector->Collect(*instance);
  return instance;
}

void LevelGenerator::ResetPosition() { throw NotImplementedError("a level generator cannot reset its position"); }

const LevelGenerator::Instances* LevelGenerator::GetLevels(int level) const {
  auto it = level_generatedEntity_relations.find(level);
  return it == level_generatedEntity_relations.end() ? nullptr : &it->second;
}

const LevelGenerator::Instances* LevelGenerator::GetLevels() const { return GetLevels(CurrentLevel()); }

SceneObject* LevelGenerator::GetLevel(int level) const {
  const Instances* instances = GetLevels(level);
  if (!instances) return nullptr;
  if (instances->empty()) throw std::out_of_range("level " + std::to_string(level) + " has no instance left");
  return instances->front().Get();
}

SceneObject* LevelGenerator::GetLevel() const { return GetLevel(CurrentLevel()); }

namespace {

void DestroyAll(const LevelGenerator::Instances& instances) {
  for (const Ref<SceneObject>& instance : instances) {
    // The instance may have been destroyed by other code already, in which case the reference
    // gives null.
    if (SceneObject* o = instance.Get()) o->Destroy();
  }
}

}  // namespace

void LevelGenerator::Clear() {
  for (const auto& [level, instances] : level_generatedEntity_relations) DestroyAll(instances);
  level_generatedEntity_relations.clear();
}

void LevelGenerator::Clear(int level) {
  auto it = level_generatedEntity_relations.find(level);
  if (it == level_generatedEntity_relations.end()) return;
  DestroyAll(it->second);
  level_generatedEntity_relations.erase(it);
}

// The entry stays even when its last instance goes: GetLevels(level) then returns an empty list
// and GetLevel(level) throws, whereas after Clear(level) both return null.
bool LevelGenerator::ClearFirst(int level) {
  auto it = level_generatedEntity_relations.find(level);
  if (it == level_generatedEntity_relations.end() || it->second.empty()) return false;
  if (SceneObject* first = it->second.front().Get()) first->Destroy();
  it->second.erase(it->second.begin());
  return true;
}

bool LevelGenerator::ClearFirst() { return ClearFirst(CurrentLevel()); }

}  // namespace lv
