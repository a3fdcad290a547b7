#pragma once
// UiKit: short-hands for laying out the game's screens in code — a rectangle anchored in
// its parent, a plain image, a label, a button — so the screen builders read as layouts.

#include <string>

#include "engine/core/Math.h"

namespace lv {

class SceneObject;
class TextLabel;
class UIImage;
class UIButton;

namespace ui {

struct Anchor {
  Vec2 min{0.5f, 0.5f};
  Vec2 max{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
};

inline constexpr Anchor kCentre{};
inline constexpr Anchor kStretch{{0, 0}, {1, 1}, {0.5f, 0.5f}};
inline constexpr Anchor kTop{{0.5f, 1}, {0.5f, 1}, {0.5f, 1}};
inline constexpr Anchor kTopStretch{{0, 1}, {1, 1}, {0.5f, 1}};
inline constexpr Anchor kBottom{{0.5f, 0}, {0.5f, 0}, {0.5f, 0}};

/// A child of `parent` with a UIRect at `position` (canvas units) of `size`.
SceneObject& Rect(SceneObject& parent, const std::string& name, Anchor anchor, Vec2 position, Vec2 size);
UIImage& Image(SceneObject& parent, const std::string& name, Anchor anchor, Vec2 position, Vec2 size, Color color);
TextLabel& Label(SceneObject& parent, const std::string& name, Anchor anchor, Vec2 position, Vec2 size,
                 const std::string& text, float fontSize, Color color);
/// An image that clicks, with a centred caption.
UIButton& Button(SceneObject& parent, const std::string& name, Anchor anchor, Vec2 position, Vec2 size,
                 const std::string& caption, Color color);

}  // namespace ui
}  // namespace lv
