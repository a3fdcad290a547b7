#pragma once
// WeddingResultPanel: the part of the result screen that tells how the wedding went. A
// happy groom (her veil reached his wish) earns a wedding bonus by the veil's length that
// counts up into the score once the result shows, with confetti; a sad groom says the
// veil fell short; a fall says so. So the veil matters beyond reaching the finish.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/TextLabel.h"

namespace lv {

class LevelBehaviour;

class WeddingResultPanel : public Component {
 public:
  static constexpr int kBonusPerSegment = 10;
  static inline const std::string kHappyText = "The groom is happy!";
  static inline const std::string kSadText = "The groom is sad: the veil was too short";
  static inline const std::string kFellText = "She fell into a hole";

  Ref<TextLabel> groomText;
  Ref<TextLabel> bonusText;  ///< "WEDDING BONUS +N", empty without a bonus
  float bonusDelay = 0.35f;  ///< seconds after the win: the result screen is up by then

  /// The bonus of the last win (0 for a sad groom or a fall).
  int LastBonus() const { return lastBonus_; }
  /// The bonus for a veil of `length` (the index of its last visible segment).
  static int BonusFor(int length) { return kBonusPerSegment * (length + 1); }

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void OnLevelWin();
  void OnLevelLose();
  void OnLevelInit();
  Routine PayBonus(int bonus);
  const LevelBehaviour* FinishedLevel() const;

  int lastBonus_ = 0;
  RoutineHandle payment_;
};

}  // namespace lv
