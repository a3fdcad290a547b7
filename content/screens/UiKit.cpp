/*
 * Builds screen elements in layers: Rect makes a child object with its rectangle, Image and Label
 * add one visual component to such an object, and Button combines an image with a caption. Apart
 * from Rect, which returns the object, the helpers return the component they added, so a caller
 * can go on adjusting it.
 */
#include "content/screens/UiKit.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"

namespace lv::ui {

SceneObject& Rect(SceneObject& parent, const std::string& name, Anchor anchor, Vec2 position, Vec2 size) {
  SceneObject& object = parent.CreateChild(name);
  auto& rect = object.AddComponent<UIRect>();
  rect.SetAnchors(anchor.min, anchor.max);
  rect.pivot = anchor.pivot;
  rect.anchoredPosition = position;
  rect.sizeDelta = size;
  return object;
}

UIImage& Image(SceneObject& parent, const std::string& name, Anchor anchor, Vec2 position, Vec2 size, Color color) {
  auto& image = Rect(parent, name, anchor, position, size).AddComponent<UIImage>();
  image.color = color;
  return image;
}

TextLabel& Label(SceneObject& parent, const std::string& name, Anchor anchor, Vec2 position, Vec2 size,
                 const std::string& text, float fontSize, Color color) {
  auto& label = Rect(parent, name, anchor, position, size).AddComponent<TextLabel>(text);
  label.fontSize = fontSize;
  label.color = color;
  // The same translucent outline goes on each label, button captions included; a caller wanting
  // another changes it on the returned label.
  label.outlineColor = Color{0, 0, 0, 0.6f};
  label.outlineWidth = 0.08f;
  return label;
}

UIButton& Button(SceneObject& parent, const std::string& name, Anchor anchor, Vec2 position, Vec2 size,
                 const std::string& caption, Color color) {
  UIImage& image = Image(parent, name, anchor, position, size, color);
  // Text scales with the button's height: a size.y of 100 gives a font size of 45.
  Label(image.Owner(), "Caption", kStretch, {0, 0}, {0, 0}, caption, size.y * 0.45f, Color::White());
  return image.Owner().AddComponent<UIButton>();
}

}  // namespace lv::ui
