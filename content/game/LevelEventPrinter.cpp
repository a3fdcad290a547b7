#include "content/game/LevelEventPrinter.h"

#include <iostream>

#include "engine/core/Engine.h"
#include "game/level/LevelManager.h"
#include "game/level/ScoreManager.h"

namespace lv {

void LevelEventPrinter::OnEnabled() {
  LevelManager* m = LevelManager::Instance();
  if (!m) return;
  m->OnLevelInit.Subscribe(this, &LevelEventPrinter::OnInit);
  m->OnLevelStart.Subscribe(this, &LevelEventPrinter::OnStart);
  m->OnLevelWin.Subscribe(this, &LevelEventPrinter::OnWin);
  m->OnLevelLose.Subscribe(this, &LevelEventPrinter::OnLose);
  m->OnLevelPause.Subscribe(this, &LevelEventPrinter::OnPause);
  m->OnLevelResume.Subscribe(this, &LevelEventPrinter::OnResume);
  m->OnLevelComplete.Subscribe(this, &LevelEventPrinter::OnComplete);
}

void LevelEventPrinter::OnDisabled() {
  LevelManager* m = LevelManager::Instance();
  if (!m) return;
  m->OnLevelInit.Unsubscribe(this, &LevelEventPrinter::OnInit);
  m->OnLevelStart.Unsubscribe(this, &LevelEventPrinter::OnStart);
  m->OnLevelWin.Unsubscribe(this, &LevelEventPrinter::OnWin);
  m->OnLevelLose.Unsubscribe(this, &LevelEventPrinter::OnLose);
  m->OnLevelPause.Unsubscribe(this, &LevelEventPrinter::OnPause);
  m->OnLevelResume.Unsubscribe(this, &LevelEventPrinter::OnResume);
  m->OnLevelComplete.Unsubscribe(this, &LevelEventPrinter::OnComplete);
}

void LevelEventPrinter::Line(const char* event) {
  if (!print) return;
  LevelManager* m = LevelManager::Instance();
  ScoreManager* s = ScoreManager::Instance();
  std::ostream& o = out ? *out : std::cout;
  o << "level " << (m ? m->Level() : 0) << ' ' << event << " score " << (s ? s->Score() : 0) << " best "
    << (s ? s->BestScore() : 0) << '\n';
  o.flush();
}

void LevelEventPrinter::OnComplete() {
  Line("complete");
  ++completed_;
  if (quitAfterCompletedLevels > 0 && completed_ >= quitAfterCompletedLevels) GetEngine().Quit();
}

}  // namespace lv
