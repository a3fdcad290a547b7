#pragma once
// Small scenes for the generation tests: road pieces built in code, each with a pivot (its
// root), a "Beginning" and an "Ending" marker, and a level manager when a test needs one.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Template.h"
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

class GenerationTest : public ::testing::Test {
 protected:
  LevelManager& AddLevelManager(int level = 1) {
    engine.Prefs().SetInt(LevelTracker::kLevelKey, level);
    return engine.CreateObject("Level Manager").AddComponent<LevelManager>();
  }
  ScoreManager& AddScoreManager() { return engine.CreateObject("Score Manager").AddComponent<ScoreManager>(); }

  Engine engine;
  TemplateRef A = Piece("A"), B = Piece("B"), C = Piece("C");
};

}  // namespace lv::testing
