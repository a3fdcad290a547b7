/*
 * Writes the groom's verdict when a level is won or lost and pays the bonus of a win after a short
 * delay. OnLevelWin works out the amount and starts PayBonus; OnLevelInit settles a payment still
 * waiting. The two share payment_, which is valid only while a bonus is owed, and lastBonus_,
 * which holds its amount.
 */
#include "game/gameplay/WeddingResultPanel.h"

#include "engine/core/Engine.h"
#include "game/effects/EffectsManager.h"
#include "game/gameplay/LevelBehaviour.h"
#include "game/level/LevelManager.h"
#include "game/level/ScoreManager.h"

namespace lv {

void WeddingResultPanel::OnEnabled() {
  if (LevelManager* manager = LevelManager::Instance()) {
    manager->OnLevelWin.Subscribe(this, &WeddingResultPanel::OnLevelWin);
    manager->OnLevelLose.Subscribe(this, &WeddingResultPanel::OnLevelLose);
    manager->OnLevelInit.Subscribe(this, &WeddingResultPanel::OnLevelInit);
  }
}

void WeddingResultPanel::OnDisabled() {
  if (LevelManager* manager = LevelManager::Instance()) {
    manager->OnLevelWin.Unsubscribe(this, &WeddingResultPanel::OnLevelWin);
    manager->OnLevelLose.Unsubscribe(this, &WeddingResultPanel::OnLevelLose);
    manager->OnLevelInit.Unsubscribe(this, &WeddingResultPanel::OnLevelInit);
  }
}

// The level whose groom has reacted: a level scene being unloaded may still stand.
const LevelBehaviour* WeddingResultPanel::FinishedLevel() const {
  // A negative ManReactedTo() means that the groom has not reacted, so that level is passed over.
  for (const LevelBehaviour* level : GetEngine().FindObjectsOfType<LevelBehaviour>())
    if (level->ManReactedTo() >= 0) return level;
  return nullptr;
}

void WeddingResultPanel::OnLevelWin() {
  const LevelBehaviour* level = FinishedLevel();
  const bool happy = level && level->ManIsHappy();
  // A groom who reacted to segment 4 gives 10 * (4 + 1) = 50. Without a finished level the result
  // counts as sad and pays 0.
  lastBonus_ = happy ? BonusFor(level->ManReactedTo()) : 0;
  if (groomText) groomText->text = happy ? kHappyText : kSadText;
  if (bonusText) bonusText->text.clear();
  if (lastBonus_ > 0) payment_ = StartRoutine(PayBonus(lastBonus_));
}

void WeddingResultPanel::OnLevelLose() {
  lastBonus_ = 0;
  if (groomText) groomText->text = kFellText;
  if (bonusText) bonusText->text.clear();
}

// A bonus not yet paid when the level is closed is paid at once: it was earned.
void WeddingResultPanel::OnLevelInit() {
  if (!payment_.Valid()) return;
  // Stopped before the score is raised below, or the waiting routine would pay the same bonus
  // again.
  StopRoutine(payment_);
  payment_ = RoutineHandle{};
  if (ScoreManager* scores = ScoreManager::Instance()) scores->SetScore(scores->Score() + lastBonus_);
}

Routine WeddingResultPanel::PayBonus(int bonus) {
  co_await WaitSeconds(bonusDelay);
  // Marks the bonus as no longer pending, so that a later OnLevelInit does not pay it a second
  // time.
  payment_ = RoutineHandle{};
  if (bonusText) bonusText->text = "WEDDING BONUS +" + std::to_string(bonus);
  if (ScoreManager* scores = ScoreManager::Instance()) scores->SetScore(scores->Score() + bonus);
  if (EffectsManager* effects = EffectsManager::Instance()) effects->PlayConfetti(EffectsManager::ConfettiType::Confetti_1);
}

}  // namespace lv
