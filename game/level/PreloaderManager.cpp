#include "game/level/PreloaderManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/level/LevelManager.h"

namespace lv {

void PreloaderManager::OnFirstFrame() { StartRoutine(PreloadRoutine()); }

void PreloaderManager::ShowDots() {
  if (dotsText) dotsText->text = sb;
}

void PreloaderManager::UpdateLoadingAnimation(float& currentDotTime) {
  currentDotTime += GetEngine().GetTime().DeltaTime();
  if (currentDotTime <= dotsUpdateInterval) return;
  if (sb.size() > 2) {
    sb.clear();
  } else {
    sb += '.';
  }
  ShowDots();
  currentDotTime = 0;
}

Routine PreloaderManager::PreloadRoutine() {
  sb.clear();
  ShowDots();
  float currentDotTime = 0;
  LevelManager::PauseInitialisationDueToPreloading = true;

  Engine& engine = GetEngine();
  SceneManager& scenes = engine.Scenes();
  ao = scenes.LoadSceneAsync(kMainSceneBuildIndex, LoadSceneMode::Additive);
  const AsyncOperationRef load = ao;
  const double t0 = engine.GetTime().RealTime();
  while (load->Progress() < 1) {
    UpdateLoadingAnimation(currentDotTime);
    co_await NextFrame();
  }

  // The scene this load built, rather than a position among the loaded scenes: any other
  // scene loaded first (an untitled start-up scene, a tool's) would shift the positions.
  Scene* main = load->GetScene();
  LevelManager* manager = LevelManager::Instance();
  if (!main || !manager) {
    // Without the main scene (or its level state machine) there is no game to hand over to;
    // the preloader stays on screen rather than leaving an empty one.
    Log::Error(!main ? "PreloaderManager: the main scene (build index 1) did not load"
                     : "PreloaderManager: the main scene holds no LevelManager to initialise");
    co_return;
  }
  scenes.SetActiveScene(main);
  manager->Initialize();

  while (engine.GetTime().RealTime() - t0 < minPreloadingTime) {
    UpdateLoadingAnimation(currentDotTime);
    co_await NextFrame();
  }
  scenes.UnloadSceneAsync(kPreloaderBuildIndex);
}

}  // namespace lv
