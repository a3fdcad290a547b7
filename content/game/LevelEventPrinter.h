#pragma once
// LevelEventPrinter: the headless game's voice — one line per level event on standard
// output — and the counter that ends a run after a number of completed levels.

#include <iosfwd>

#include "engine/core/Component.h"

namespace lv {

class LevelEventPrinter : public Component {
 public:
  bool print = true;
  int quitAfterCompletedLevels = 0;  ///< 0: never
  std::ostream* out = nullptr;       ///< standard output when null

  int CompletedLevels() const { return completed_; }

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void Line(const char* event);
  void OnInit() { Line("init"); }
  void OnStart() { Line("start"); }
  void OnWin() { Line("win"); }
  void OnLose() { Line("lose"); }
  void OnPause() { Line("pause"); }
  void OnResume() { Line("resume"); }
  void OnComplete();

  int completed_ = 0;
};

}  // namespace lv
