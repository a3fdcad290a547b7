// Which template a pop-up or reward request is made from.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "game/effects/EffectsManager.h"
#include "game/effects/TextPopUp.h"

namespace lv {
namespace {

// Calls TryGetPopUpTemplate directly on hand-built options, with no engine or scene, and checks
// both the template returned and the warnings logged. The warning text is compared with the log,
// so rewording it in the manager means changing it here too.
constexpr const char* kWarning = "Pop up was not assigned in the inspector. Default prefab will be used";

TEST(PopUpTemplateChoiceTest, IndexPicksCustomOrFallsBackToDefault) {
  PopUpOptionsBase<TextPopUp> options;
  options.defaultTemplate = MakeTemplate("Default", [](SceneObject&) {});
  TemplateRef custom = MakeTemplate("Custom", [](SceneObject&) {});
  // Two slots, the first empty: index 0 is inside the list but unfilled, and index 2 is the first
  // one past its end.
  options.customTemplates = {nullptr, custom};

  struct Case { int index; TemplateRef expected; int warnings; };
  const Case cases[] = {
      {-1, options.defaultTemplate, 0},  // negative: the default, silently
      {1, custom, 0},                    // a filled slot
      {2, options.defaultTemplate, 0},   // beyond the list: silently
      {0, options.defaultTemplate, 1},   // an empty slot: with the warning
  };
  for (const Case& c : cases) {
    // A new capture for each case keeps the warning counts separate.
    LogCapture log;
    EXPECT_EQ(EffectsManager::TryGetPopUpTemplate(c.index, options), c.expected) << "index " << c.index;
    EXPECT_EQ(log.Count(LogLevel::Warning), c.warnings) << "index " << c.index;
    if (c.warnings) {
      EXPECT_TRUE(log.Contains(LogLevel::Warning, kWarning));
    }
  }
}

// The warning is not remembered between calls: two requests for the same empty slot log it twice.
TEST(PopUpTemplateChoiceTest, EmptySlotWarnsOncePerCall) {
  PopUpOptionsBase<TextPopUp> options;
  options.defaultTemplate = MakeTemplate("Default", [](SceneObject&) {});
  options.customTemplates = {nullptr};
  LogCapture log;
  EffectsManager::TryGetPopUpTemplate(0, options);
  EffectsManager::TryGetPopUpTemplate(0, options);
  EXPECT_EQ(log.Count(LogLevel::Warning), 2);
}

}  // namespace
}  // namespace lv
