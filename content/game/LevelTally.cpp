/*
 * Gathers figures while a level runs and logs them as one analytics event when it is won or lost.
 * The level start takes a baseline of score, veil length and scene counts, veil changes are
 * counted as they come, and the report sends the differences. Level events are heard while the
 * component is enabled, but the veil only from a level's start to its report.
 */
#include "content/game/LevelTally.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/ContactShape.h"
#include "game/core/GameSettings.h"
#include "game/core/GameSettingsProvider.h"
#include "game/gameplay/CuttingController.h"
#include "game/gameplay/PikupClosePart.h"
#include "game/level/LevelManager.h"
#include "game/level/ScoreManager.h"
#include "game/services/AnalyticsService.h"

namespace lv {
namespace {

int Score() {
  const ScoreManager* score = ScoreManager::Instance();
  return score ? score->Score() : 0;
}

}  // namespace

void LevelTally::OnEnabled() {
  if (LevelManager* lm = LevelManager::Instance()) {
    lm->OnLevelStart.Subscribe(this, &LevelTally::OnLevelStart);
    lm->OnLevelWin.Subscribe(this, &LevelTally::OnLevelWin);
    lm->OnLevelLose.Subscribe(this, &LevelTally::OnLevelLose);
  }
}

void LevelTally::OnDisabled() {
  Watch(nullptr);
  if (LevelManager* lm = LevelManager::Instance()) {
    lm->OnLevelStart.Unsubscribe(this, &LevelTally::OnLevelStart);
    lm->OnLevelWin.Unsubscribe(this, &LevelTally::OnLevelWin);
    lm->OnLevelLose.Unsubscribe(this, &LevelTally::OnLevelLose);
  }
}

// Moves the length subscription from the old veil to the new one; null just drops it.
// Unsubscribing first keeps cuts from being counted twice when the same veil is watched again.
void LevelTally::Watch(CuttingController* veil) {
  if (CuttingController* old = veil_.Get()) old->OnBridalVeilLenghtChanged.Unsubscribe(this, &LevelTally::OnVeilLength);
  veil_ = veil;
  if (veil) veil->OnBridalVeilLenghtChanged.Subscribe(this, &LevelTally::OnVeilLength);
}

void LevelTally::OnLevelStart() {
  Engine& engine = GetEngine();
  Watch(engine.FindObjectOfType<CuttingController>());
  // Without this baseline the first change would be compared with the previous level's last length
  // and could pass for a cut.
  lastLength_ = veil_ ? veil_->GetCurrentBridalVeilLenght() : 0;
  startScore_ = Score();
  cuts_ = 0;
  pickupsAvailable_ = static_cast<int>(engine.FindObjectsOfType<PikupClosePart>().size());
  const GameSettings* settings = GameSettingsProvider::GetSettings<GameSettings>();
  const std::string hole = settings ? settings->HoleTag : "Hole";
  obstacles_ = holes_ = 0;
  // Shapes are counted, not objects: an obstacle with two tagged shapes adds two.
  for (ContactShape* shape : engine.FindObjectsOfType<ContactShape>()) {
    if (shape->Owner().CompareTag("Obstacle")) ++obstacles_;
    else if (shape->Owner().CompareTag(hole)) ++holes_;
  }
}

void LevelTally::OnVeilLength(int length) {
  // Each drop is one cut, whatever its size, and growth counts for nothing: lengths 5, 6, 4, 4, 3
  // make two cuts.
  if (length < lastLength_) ++cuts_;
  lastLength_ = length;
}

void LevelTally::OnLevelWin() { Report(true); }
void LevelTally::OnLevelLose() { Report(false); }

void LevelTally::Report(bool win) {
  const LevelManager* lm = LevelManager::Instance();
  int taken = 0;
  for (PikupClosePart* pickup : GetEngine().FindObjectsOfType<PikupClosePart>()) {
    // A pickup counts as taken when its contact shape is disabled; one without a shape is never
    // counted.
    const ContactShape* shape = pickup->_contactShape.Get();
    if (shape && !shape->Enabled()) ++taken;
  }
  const int veil = veil_ ? veil_->GetCurrentBridalVeilLenght() : 0;
  const GameSettings* settings = GameSettingsProvider::GetSettings<GameSettings>();
  const int happyFrom = settings ? settings->MinBridalVeilLenghtToHappy : GameSettings{}.MinBridalVeilLenghtToHappy;

  EventParameters parameters;
  parameters.Add("level", lm ? lm->Level() : 0);
  parameters.Add("result", std::string(win ? "win" : "lose"));
  parameters.Add("score", Score() - startScore_);
  parameters.Add("cuts", cuts_);
  parameters.Add("pickups", taken);
  parameters.Add("pickupsAvailable", pickupsAvailable_);
  parameters.Add("obstacles", obstacles_);
  parameters.Add("holes", holes_);
  parameters.Add("veil", veil);
  // The minimum itself is enough for a happy groom: with a minimum of 5, a veil of 4 is sad and 5
  // is happy.
  parameters.Add("groom", std::string(!win ? "" : veil < happyFrom ? "sad" : "happy"));
  GetEngine().Service<Analytics>().Service().LogEvent(kEvent, parameters);
  Watch(nullptr);
}

}  // namespace lv
