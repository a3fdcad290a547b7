#pragma once
// The entries of a skin: each binds one skin tag to a colour, a colour gradient or a
// sprite. They are values: a change to one taken out of a skin's list does not reach the
// list until the changed copy is written back.

#include <memory>

#include "engine/core/Math.h"
#include "engine/curve/Gradient.h"
#include "engine/render/Sprite.h"
#include "game/skins/SkinTag.h"

namespace lv {

/// Gradients are shared by reference: a skin hands out the one it holds.
using GradientRef = std::shared_ptr<Gradient>;

struct SkinColor {
  lv::SkinTag SkinTag;
  lv::Color Color;

  SkinColor(lv::SkinTag skinTag, lv::Color color) : SkinTag(std::move(skinTag)), Color(color) {}
  void SetColor(lv::Color color) { Color = color; }
};

struct SkinGradient {
  lv::SkinTag SkinTag;
  GradientRef Gradient;

  SkinGradient(lv::SkinTag skinTag, GradientRef gradient) : SkinTag(std::move(skinTag)), Gradient(std::move(gradient)) {}
};

struct SkinSprite {
  lv::SkinTag SkinTag;
  SpriteRef Sprite;

  SkinSprite(lv::SkinTag skinTag, SpriteRef sprite) : SkinTag(std::move(skinTag)), Sprite(std::move(sprite)) {}
};

}  // namespace lv
