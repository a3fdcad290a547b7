#pragma once
// Small scenes for the generation tests: road pieces built in code, each with a pivot (its
// root), a "Beginning" and an "Ending" marker, and a level manager when a test needs one.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Template.h"
#include "game/generation/DefaultCollector.h"
#include "game/generation/DefaultGenerator.h"
#include "game/generation/DefaultProvider.h"
#include "game/generation/GenerationManager.h"
#include "game/generation/LevelGenerationManager.h"
#include "game/level/LevelManager.h"
#include "game/level/ScoreManager.h"

namespace lv::testing {

/// A straight piece along +z: entered `entry` behind its pivot, left `length` after the entry.
inline TemplateRef Piece(const std::string& name, float length = 10, float entry = 2) {
  return MakeTemplate(name, [length, entry](SceneObject& root) {
    root.CreateChild("Beginning").SetLocalPosition({0, 0, -entry});
    root.CreateChild("Ending").SetLocalPosition({0, 0, length - entry});
  });
}

/// A piece without markers: it is entered and left at its pivot.
inline TemplateRef Plain(const std::string& name) {
  return MakeTemplate(name, [](SceneObject&) {});
}

/// The names of the templates, for readable comparisons.
inline std::vector<std::string> Names(const std::vector<TemplateRef>& templates) {
  std::vector<std::string> names;
  for (const TemplateRef& t : templates) names.push_back(t ? t->Name() : "<none>");
  return names;
}

/// An object generation manager with the default parts, as a scene would carry it.
struct PieceLine {
  SceneObject* object = nullptr;
  GenerationManager* manager = nullptr;
  DefaultGenerator* generator = nullptr;
  DefaultCollector* collector = nullptr;
  DefaultProvider* provider = nullptr;
};

/// The names of the generated objects not cleared yet (still there until the frame ends).
inline std::vector<std::string> Live(const PieceLine& line) {
  std::vector<std::string> names;
  for (const auto& o : line.manager->GetGeneratedObjects()) {
    if (o && !o->IsDestroying()) names.push_back(o->Name());
  }
  return names;
}

/// The beginning / ending marker of a generated piece, in world space.
inline Vec3 BeginningOf(const SceneObject& piece) { return piece.FindChild("Beginning")->Position(); }
inline Vec3 EndingOf(const SceneObject& piece) { return piece.FindChild("Ending")->Position(); }

/// The level generation manager with its level parts.
struct LevelLine {
  SceneObject* object = nullptr;
  LevelGenerationManager* manager = nullptr;
  LevelGenerator* generator = nullptr;
  DefaultCollector* collector = nullptr;
  LevelProvider* provider = nullptr;
};

/// A level piece 100 long along +z, authored at `at`.
inline TemplateRef LevelPiece(const std::string& name, Vec3 at = Vec3{0}) {
  return MakeTemplate(name, [at](SceneObject& root) {
    root.SetPosition(at);
    root.CreateChild("Beginning").SetLocalPosition({0, 0, 0});
    root.CreateChild("Ending").SetLocalPosition({0, 0, 100});
  });
}

class GenerationTest : public ::testing::Test {
 protected:
  LevelLine MakeLevelLine(std::vector<TemplateRef> levels, bool handleGeneration = true) {
    LevelLine line;
    Engine::ConstructionScope scope(engine);
    line.object = &engine.CreateObject("Levels");
    line.collector = &line.object->AddComponent<DefaultCollector>();
    line.generator = &line.object->AddComponent<LevelGenerator>();
    line.provider = &line.object->AddComponent<LevelProvider>();
    line.provider->levels = std::move(levels);
    line.manager = &line.object->AddComponent<LevelGenerationManager>();
    line.manager->provider = line.provider;
    line.manager->HandleGenerationAndCleanUp = handleGeneration;
    return line;
  }

  /// `addModifiers` adds components to the manager's object inside the same construction,
  /// after the manager, so that they are created with it.
  PieceLine MakePieceLine(std::vector<TemplateRef> pieces, Vec3 at = Vec3{0},
                          const std::function<void(SceneObject&)>& addModifiers = {}) {
    PieceLine line;
    Engine::ConstructionScope scope(engine);
    line.object = &engine.CreateObject("Road");
    line.object->SetPosition(at);
    line.collector = &line.object->AddComponent<DefaultCollector>();
    line.generator = &line.object->AddComponent<DefaultGenerator>();
    line.provider = &line.object->AddComponent<DefaultProvider>();
    line.provider->pieces = std::move(pieces);
    line.manager = &line.object->AddComponent<GenerationManager>();
    line.manager->provider = line.provider;
    if (addModifiers) addModifiers(*line.object);
    return line;
  }

  LevelManager& AddLevelManager(int level = 1) {
    engine.Prefs().SetInt(LevelTracker::kLevelKey, level);
    return engine.CreateObject("Level Manager").AddComponent<LevelManager>();
  }
  ScoreManager& AddScoreManager() { return engine.CreateObject("Score Manager").AddComponent<ScoreManager>(); }

  Engine engine;
  TemplateRef A = Piece("A"), B = Piece("B"), C = Piece("C");
};

}  // namespace lv::testing
