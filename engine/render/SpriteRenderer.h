#pragma once
// SpriteRenderer: draws a sprite as a camera-facing quad, tinted by its colour. With the
// "Sprites/Gradient" shader it fills the quad from "_TopColor" to "_BottomColor" instead
// (the sky backdrop).

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace lv {

class SpriteRenderer : public Renderer {
 public:
  SpriteRenderer() = default;
  explicit SpriteRenderer(SpriteRef sprite, MaterialRef material = nullptr)
      : Renderer(std::move(material)), sprite_(std::move(sprite)) {}

  const SpriteRef& GetSprite() const { return sprite_; }
  void SetSprite(SpriteRef sprite) { sprite_ = std::move(sprite); }
  const Color& GetColor() const { return color_; }
  void SetColor(const Color& color) { color_ = color; }
  bool FlipX() const { return flipX_; }
  void SetFlipX(bool flip) { flipX_ = flip; }

  Bounds LocalBounds() const override {
    const Vec2 size = sprite_ ? sprite_->size : Vec2{0, 0};
    return Bounds(Vec3(0), Vec3(size.x, size.y, 0));
  }

 protected:
  const char* DefaultShader() const override { return Material::kSpritesDefaultShader; }

 private:
  SpriteRef sprite_;
  Color color_ = Color::White();
  bool flipX_ = false;
};

}  // namespace lv
