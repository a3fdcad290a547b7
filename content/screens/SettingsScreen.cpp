#include "content/screens/SettingsScreen.h"

#include <cmath>

#include "content/screens/SettingsPanel.h"
#include "content/screens/UiKit.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/ProgressRing.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIGroup.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"

namespace lv {

namespace {

constexpr Color kText{1, 1, 1, 1};
constexpr Color kBox{0.1f, 0.1f, 0.15f, 0.92f};
constexpr Color kAccent{0.95f, 0.45f, 0.6f, 1};        // buttons take the theme's colour
constexpr Color kOffShade{0.2f, 0.2f, 0.25f, 0.75f};  // over a switch that is off
constexpr Color kCorner{0.1f, 0.1f, 0.15f, 0.45f};  // behind the corner icons
constexpr float kCornerSize = 130;
constexpr float kCornerMargin = 40;

// Drawing that must not take the touches meant for the button under it.
void Decoration(UIGraphic& graphic) { graphic.raycastTarget = false; }

SettingsPanel::Switch AddSwitch(SceneObject& box, const char* name, float y, void (SettingsPanel::*toggle)(),
                                SettingsPanel& panel) {
  UIButton& button = ui::Button(box, name, ui::kCentre, {0, y}, {640, 130}, name, kAccent);
  button.OnClick.Subscribe(&panel, toggle);
  SettingsPanel::Switch item;
  UIImage& shade = ui::Image(button.Owner(), "OffShade", ui::kStretch, {0, 0}, {0, 0}, kOffShade);
  Decoration(shade);
  item.offShade = &shade.Owner();
  // The caption goes on top of the shade, so an off switch still reads clearly.
  SceneObject& caption = *button.Owner().FindChild("Caption");
  caption.SetSiblingIndex(button.Owner().ChildCount() - 1);
  item.caption = caption.GetComponent<TextLabel>();
  return item;
}

// A square button at a top corner; `right` picks the corner.
UIButton& CornerButton(SceneObject& screen, const char* name, bool right) {
  const ui::Anchor anchor{{right ? 1.0f : 0.0f, 1}, {right ? 1.0f : 0.0f, 1}, {right ? 1.0f : 0.0f, 1}};
  // The top-left corner is below the level progress bar, which spans the top edge.
  const Vec2 position{right ? -kCornerMargin : kCornerMargin, right ? -kCornerMargin : -190.0f};
  UIImage& image = ui::Image(screen, name, anchor, position, {kCornerSize, kCornerSize}, kCorner);
  return image.Owner().AddComponent<UIButton>();
}

}  // namespace

SettingsPanel& BuildSettingsPanel(SceneObject& canvas) {
  SceneObject& root = ui::Rect(canvas, "Settings", ui::kStretch, {0, 0}, {0, 0});
  auto& group = root.AddComponent<UIGroup>();
  auto& panel = root.AddComponent<SettingsPanel>();
  panel._group = &group;
  // The shade takes every touch outside the box, so nothing under the panel starts a level.
  ui::Image(root, "Shade", ui::kStretch, {0, 0}, {0, 0}, Color{0, 0, 0, 0.55f});
  SceneObject& box = ui::Image(root, "Box", ui::kCentre, {0, 0}, {820, 1040}, kBox).Owner();
  Decoration(ui::Label(box, "Title", ui::kCentre, {0, 400}, {800, 120}, "SETTINGS", 88, kText));
  panel._sound = AddSwitch(box, "SOUND", 200, &SettingsPanel::ToggleSound, panel);
  panel._music = AddSwitch(box, "MUSIC", 40, &SettingsPanel::ToggleMusic, panel);
  panel._vibration = AddSwitch(box, "VIBRATION", -120, &SettingsPanel::ToggleVibration, panel);
  UIButton& close = ui::Button(box, "Close", ui::kCentre, {0, -370}, {560, 140}, "CLOSE", kAccent);
  close.OnClick.Subscribe(&panel, &SettingsPanel::Close);
  panel._closeCaption = close.Owner().FindChild("Caption")->GetComponent<TextLabel>();
  root.SetActive(false);
  return panel;
}

UIButton& AddSettingsButton(SceneObject& screen, SettingsPanel& panel) {
  UIButton& button = CornerButton(screen, "SettingsButton", true);
  SceneObject& gear = button.Owner();
  // A gear: a thick ring with eight teeth around it.
  auto& ring = ui::Rect(gear, "Ring", ui::kCentre, {0, 0}, {64, 64}).AddComponent<ProgressRing>();
  ring.thickness = 16;
  ring.SetProgress(1);
  Decoration(ring);
  for (int k = 0; k < 8; ++k) {
    const float angle = k * 3.14159265f / 4;
    Decoration(ui::Image(gear, "Tooth", ui::kCentre, {40 * std::cos(angle), 40 * std::sin(angle)}, {20, 20}, kText));
  }
  button.OnClick.Subscribe(&panel, &SettingsPanel::Open);
  return button;
}

UIButton& AddPauseButton(SceneObject& screen, SettingsPanel& panel) {
  UIButton& button = CornerButton(screen, "PauseButton", false);
  for (float x : {-17.0f, 17.0f}) Decoration(ui::Image(button.Owner(), "Bar", ui::kCentre, {x, 0}, {22, 66}, kText));
  button.OnClick.Subscribe(&panel, &SettingsPanel::OpenPaused);
  return button;
}

}  // namespace lv
