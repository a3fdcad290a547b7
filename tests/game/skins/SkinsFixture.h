#pragma once
// A small skins world for the tests: a registry, skins made from it, and a scene with the
// skins manager (and a level manager, which the skins manager follows).

#include <memory>

#include "engine/core/Engine.h"
#include "game/level/LevelManager.h"
#include "game/skins/Skin.h"
#include "game/skins/SkinsManager.h"
#include "game/skins/SkinsTagManager.h"

namespace lv::testing_skins {

inline const SkinTag kRoad{"Road", SkinTagType::Color};
inline const SkinTag kVeil{"Veil", SkinTagType::Color};
inline const SkinTag kButton{"Button", SkinTagType::Color};
inline const SkinTag kSky{"GradientBackground", SkinTagType::Gradient};
inline const SkinTag kFog{"Fog", SkinTagType::Gradient};
inline const SkinTag kBadge{"Badge", SkinTagType::Sprite};

inline std::shared_ptr<SkinsTagManager> MakeRegistry() {
  auto registry = std::make_shared<SkinsTagManager>();
  for (const SkinTag& t : {kRoad, kVeil, kButton, kSky, kFog, kBadge}) registry->Register(t);
  return registry;
}

/// A skin whose every colour is `c` and whose gradients run from `c` to black.
inline SkinRef MakeSkin(const SkinsTagManager& registry, const Color& c) {
  auto skin = std::make_shared<Skin>();
  skin->Initialize(registry);
  for (SkinColor& e : skin->Colors) e.SetColor(c);
  for (SkinGradient& e : skin->Gradients)
    e.Gradient = std::make_shared<Gradient>(std::vector<GradientColorKey>{{c, 0}, {Color::Black(), 1}},
                                            std::vector<GradientAlphaKey>{});
  return skin;
}

struct SkinsWorld {
  Engine engine;
  std::shared_ptr<SkinsTagManager> registry = MakeRegistry();
  LevelManager* levels = nullptr;
  SkinsManager* manager = nullptr;
  std::vector<SkinRef> skins;

  /// With `start`, one frame runs, so the managers have had their first frame (the skins
  /// manager then holds level 1's skin).
  explicit SkinsWorld(int skinCount = 3, float lerpTime = 0, bool start = true) {
    SceneObject& root = engine.CreateObject("Managers");
    levels = &root.AddComponent<LevelManager>();
    manager = &root.AddComponent<SkinsManager>();
    manager->SetSkinsTagManager(registry);
    manager->SetLerpTime(lerpTime);
    for (int i = 0; i < skinCount; ++i) {
      const float v = static_cast<float>(i + 1) / static_cast<float>(skinCount + 1);
      skins.push_back(MakeSkin(*registry, Color(v, 0, 1 - v, 1)));
      skins.back()->name = "Skin " + std::to_string(i);
    }
    manager->ReplaceSkins(skins);
    if (start) engine.Tick(1 / 60.0f);
  }
};

}  // namespace lv::testing_skins
