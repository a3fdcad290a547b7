#pragma once
// LevelTally: one analytics line per finished level with what happened in it, for the
// level report and for anyone balancing levels: "level_tally" with "level", "result",
// "score" (gained in the level), "cuts", "pickups" (taken), "pickupsAvailable",
// "obstacles", "holes", "veil" (length at the end) and "groom" ("happy", "sad", or ""
// after a fall).

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace lv {

class CuttingController;

class LevelTally : public Component {
 public:
  static inline const std::string kEvent = "level_tally";

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void OnLevelStart();
  void OnLevelWin();
  void OnLevelLose();
  void OnVeilLength(int length);
  void Report(bool win);
  void Watch(CuttingController* veil);

  Ref<CuttingController> veil_;
  int startScore_ = 0;
  int lastLength_ = 0;
  int cuts_ = 0;
  int pickupsAvailable_ = 0;
  int obstacles_ = 0;
  int holes_ = 0;
};

}  // namespace lv
