/*
 * Turns the level manager's events into lines of text, written to `out` when it is set and to
 * standard output otherwise. OnComplete also counts completed levels and can quit the engine after
 * a given number.
 */
#include "content/game/LevelEventPrinter.h"

#include <cstdio>
#include <ostream>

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

// Mirrors OnEnabled: an event added there needs its counterpart here.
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
  // Switching printing off silences the line only; OnComplete still counts and quits.
  if (!print) return;
  LevelManager* m = LevelManager::Instance();
  ScoreManager* s = ScoreManager::Instance();
  // A longer text would be cut to 95 characters and lose its newline; "level 3 complete score 12
  // best 40" fits easily.
  char line[96];
  std::snprintf(line, sizeof line, "level %d %s score %d best %d\n", m ? m->Level() : 0, event, s ? s->Score() : 0,
                s ? s->BestScore() : 0);
  // Standard output through C's stdio: the C++ standard streams would bring their set-up
  // (every stream and its locale) into the start of every program that prints.
  if (out) {
    *out << line;
    // Flushed line by line, so that a reader on the other end sees each event as it happens.
    out->flush();
  } else {
    std::fputs(line, stdout);
    std::fflush(stdout);
  }
}

void LevelEventPrinter::OnComplete() {
  Line("complete");
  ++completed_;
  // With a limit of 2 the engine quits as the count reaches 2; zero or less never quits.
  if (quitAfterCompletedLevels > 0 && completed_ >= quitAfterCompletedLevels) GetEngine().Quit();
}

}  // namespace lv
