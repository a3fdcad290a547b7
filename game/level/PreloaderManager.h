#pragma once
// PreloaderManager: runs in the preloader scene (build index 0). It shows a row of animated
// dots, loads the main scene (build index 1) additively, makes it the active scene, hands the
// first initialisation to the level state machine, and unloads the preloader scene once it
// has been shown for at least minPreloadingTime.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/TextLabel.h"

namespace lv {

class PreloaderManager : public Component {
 public:
  static constexpr int kPreloaderBuildIndex = 0;
  static constexpr int kMainSceneBuildIndex = 1;

  float minPreloadingTime = 0.5f;   ///< real seconds, from the start of the main-scene load
  Ref<TextLabel> dotsText;          ///< shows the dots
  float dotsUpdateInterval = 0.2f;  ///< seconds between two steps of the dots

  /// One step of the dots: "", ".", "..", "..." and round again, one per interval.
  void UpdateLoadingAnimation(float& currentDotTime);

  void OnFirstFrame() override;

 private:
  Routine PreloadRoutine();
  void ShowDots();

  std::string sb;
  AsyncOperationRef ao;
};

}  // namespace lv
