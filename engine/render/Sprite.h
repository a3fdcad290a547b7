#pragma once
// Sprite: a 2D image asset by name (the renderer finds the texture under that name) with
// its size in world units.

#include <memory>
#include <string>

#include "engine/core/Math.h"

namespace lv {

struct Sprite {
  std::string name;
  Vec2 size{1, 1};  ///< width and height in world units (sprite renderers) or canvas units (UI)
};

using SpriteRef = std::shared_ptr<const Sprite>;

inline SpriteRef MakeSprite(std::string name, Vec2 size = Vec2{1, 1}) {
  return std::make_shared<const Sprite>(Sprite{std::move(name), size});
}

}  // namespace lv
