#include "content/game/GameContent.h"

#include "engine/core/Engine.h"

namespace lv {

std::optional<std::string> StartGame(Engine& engine, const GameOptions& options) {
  if (!std::filesystem::is_directory(options.contentDir))
    return "content folder not found: " + options.contentDir.string();
  engine.Scenes().Register("Preloader", 0, [](Scene&) {});
  engine.Scenes().Register("Main", 1, [](Scene&) {});
  engine.Scenes().LoadScene("Preloader");
  return std::nullopt;
}

}  // namespace lv
