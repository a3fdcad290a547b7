// Pooled text pop-ups: a reused pop-up shows and animates exactly as a freshly made one,
// whether the one before it ran to its end or was cleared mid-animation; the pools are
// warmed at level start and grow when a busy moment needs more.
#include "tests/game/effects/EffectsFixture.h"

#include <vector>

#include "engine/tween/Tweens.h"
#include "game/core/SimplePool.h"
#include "game/level/LevelManager.h"

namespace lv {
namespace {

// What a player sees of a pop-up at one moment.
struct Look {
  std::string text;
  Color color;
  Vec3 scale;
  Vec2 position;
  bool operator==(const Look&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Look& l) {
  return out << '"' << l.text << "\" colour (" << l.color.r << ", " << l.color.g << ", " << l.color.b << ", " << l.color.a
             << ") scale (" << l.scale.x << ", " << l.scale.y << ", " << l.scale.z << ") at (" << l.position.x << ", "
             << l.position.y << ")";
}

class PopUpPoolTest : public EffectsFixture {
 protected:
  PopUpPoolTest() {
    UseNewTemplate();
    popUpSettings->_localOffset = Vec3(3, 4, 0);
    // In play, as every later showing is: the fade's first step takes the last frame's time.
    engine.Tick(0.02f);
  }

  // A template (and so a pool) of its own, with a look of its own, so that a reuse that
  // forgot to restore it shows.
  void UseNewTemplate() {
    popUpTemplate = MakeTemplate("Tinted", [settings = popUpSettings](SceneObject& root) {
      root.AddComponent<UIRect>().anchoredPosition = Vec2(5, -7);
      root.AddComponent<TextLabel>("?").color = Color{1, 0.8f, 0.2f, 0.9f};
      root.SetLocalScale(Vec3(1.25f));
      root.AddComponent<TextPopUp>().settings = settings;
    });
    effects->textPopUpOptions.defaultTemplate = popUpTemplate;
  }

  static Look LookOf(const TextPopUp& popUp) {
    return {popUp.textField->text, popUp.textField->color, popUp.Owner().LocalScale(),
            popUp.GetComponent<UIRect>()->anchoredPosition};
  }

  // The newest pop-up showing.
  TextPopUp& Newest() const {
    std::vector<TextPopUp*> live = LivePopUps();
    EXPECT_FALSE(live.empty());
    TextPopUp* newest = live.front();
    for (TextPopUp* p : live) {
      if (p->Owner().SiblingIndex() > newest->Owner().SiblingIndex()) newest = p;
    }
    return *newest;
  }

  // Shows one pop-up (coloured or not) and samples its look on show and along its life.
  std::vector<Look> ShowAndWatch(bool coloured, TextPopUp** shown = nullptr) {
    if (coloured) {
      effects->ShowTextScreenSpace("+7", Color::Green(), Vec2(40, 60), -1);
    } else {
      effects->ShowTextScreenSpace("+7", Vec2(40, 60), -1);
    }
    TextPopUp& popUp = Newest();
    if (shown) *shown = &popUp;
    std::vector<Look> looks{LookOf(popUp)};
    float now = 0;
    for (float at : {0.1f, 0.34f, 0.9f, 1.6f, 2.3f}) {  // seconds since the showing
      Run(at - now);
      now = at;
      looks.push_back(LookOf(popUp));
    }
    return looks;
  }

  LevelManager& StartedLevelWithClearing(LevelStateType clearOn) {
    LevelManager& level = engine.CreateObject("Level").AddComponent<LevelManager>();
    popUps->Owner().SetActive(false);
    popUps->cleanUp = true;
    popUps->levelStateForCleanUp = clearOn;
    popUps->Owner().SetActive(true);
    level.Initialize();
    level.StartLevel();
    return level;
  }
};

TEST_F(PopUpPoolTest, AReusedPopUpLooksAsAFreshOneAfterOneThatRanItsCourse) {
  for (bool coloured : {false, true}) {
    UseNewTemplate();
    TextPopUp* first = nullptr;
    const std::vector<Look> fresh = ShowAndWatch(coloured, &first);
    EXPECT_EQ(fresh[0].text, "+7");
    EXPECT_EQ(fresh[0].color, coloured ? Color::Green() : (Color{1, 0.8f, 0.2f, 1}));  // the fade starts at 1
    EXPECT_EQ(fresh[0].scale, Vec3(1.25f));
    EXPECT_EQ(fresh[0].position, Vec2(43, 64));  // the screen position plus the offset
    Run(0.5f);  // past its end: parked
    ASSERT_TRUE(LivePopUps().empty());
    ASSERT_TRUE(first->Parked());
    EXPECT_EQ(first->textField->Alpha(), 0.0f);

    TextPopUp* again = nullptr;
    const std::vector<Look> reused = ShowAndWatch(coloured, &again);
    EXPECT_EQ(again, first) << "the parked pop-up is shown again";
    EXPECT_EQ(reused, fresh);
    Run(0.5f);
  }
}

TEST_F(PopUpPoolTest, PopUpsClearedMidAnimationComeBackAsFreshOnes) {
  LevelManager& level = StartedLevelWithClearing(LevelStateType::Paused);
  const std::vector<Look> fresh = ShowAndWatch(true);
  Run(0.5f);
  ASSERT_TRUE(LivePopUps().empty());

  // Several at once, cleared while rising, punching and half faded.
  for (int i = 0; i < 3; ++i) {
    effects->ShowTextScreenSpace("+1", Color::Red(), Vec2(-100.0f * i, 0), -1);
    Run(0.14f);
  }
  const TextPopUp& cut = Newest();
  EXPECT_NE(cut.Owner().LocalScale(), Vec3(1.25f));
  EXPECT_LT(cut.textField->Alpha(), 1.0f);
  level.PauseLevel();
  EXPECT_TRUE(LivePopUps().empty());
  EXPECT_EQ(engine.Service<Tweens>().ActiveCount(), 0) << "nothing animates a parked pop-up";
  level.ResumeLevel();
  Run(1.0f);

  const int children = container->Owner().ChildCount();
  TextPopUp* again = nullptr;
  const std::vector<Look> reused = ShowAndWatch(true, &again);
  EXPECT_EQ(container->Owner().ChildCount(), children) << "no new pop-up was made";
  EXPECT_EQ(reused, fresh);
  EXPECT_EQ(again->Owner().SiblingIndex(), children - 1) << "drawn over the others, as a new one is";
  Run(0.5f);

  // Uncoloured after coloured ones: the template's own colour; and a pop-up taken straight
  // from the pool sits where the template put it.
  level.PauseLevel();
  level.ResumeLevel();
  effects->ShowTextScreenSpace("+2", -1);
  EXPECT_EQ(Newest().textField->color, (Color{1, 0.8f, 0.2f, 1}));
  level.PauseLevel();
  TextPopUp* taken = PopUpManager::CreatePopUp(popUpTemplate, container);
  ASSERT_NE(taken, nullptr);
  EXPECT_EQ(LookOf(*taken), (Look{"?", Color{1, 0.8f, 0.2f, 0.9f}, Vec3(1.25f), Vec2(5, -7)}));
}

TEST_F(PopUpPoolTest, PopUpsWhoseLifeEndsMidAnimationComeBackAsFreshOnes) {
  // A lifetime shorter than the rise, punch and fade: each ends with all three under way.
  popUpSettings->DestroyAfterSeconds = 0.5f;
  TextPopUp* first = nullptr;
  const std::vector<Look> fresh = ShowAndWatch(true, &first);  // samples past its end too
  ASSERT_TRUE(first->Parked());
  EXPECT_NE(first->Owner().LocalScale(), Vec3(1.25f));
  EXPECT_GT(first->textField->Alpha(), 0.0f);

  TextPopUp* again = nullptr;
  const std::vector<Look> reused = ShowAndWatch(true, &again);
  EXPECT_EQ(again, first);
  EXPECT_EQ(reused, fresh);
}

TEST_F(PopUpPoolTest, LevelStartWarmsThePoolAndABusyMomentGrowsIt) {
  popUps->warmPopUps = 4;
  StartedLevelWithClearing(LevelStateType::Lost);
  EXPECT_EQ(SimplePool::InactiveCount(*popUpTemplate), 4);
  EXPECT_EQ(container->Owner().ChildCount(), 4);
  EXPECT_TRUE(LivePopUps().empty());

  for (const char* text : {"a", "b", "c", "d"}) effects->ShowTextScreenSpace(text, -1);
  EXPECT_EQ(container->Owner().ChildCount(), 4);
  std::string drawOrder;  // later children are drawn over earlier ones
  for (const auto& child : container->Owner().Children()) drawOrder += child->GetComponent<TextLabel>()->text;
  EXPECT_EQ(drawOrder, "abcd");
  effects->ShowTextScreenSpace("+1", -1);
  EXPECT_EQ(container->Owner().ChildCount(), 5);
  EXPECT_EQ(LivePopUps().size(), 5u);
  EXPECT_EQ(LookOf(Newest()).text, "+1");

  Run(2.6f);
  EXPECT_TRUE(LivePopUps().empty());
  EXPECT_EQ(SimplePool::InactiveCount(*popUpTemplate), 5);
}

TEST_F(PopUpPoolTest, APopUpNoPoolMadeIsDestroyedAtItsEnd) {
  SceneObject& loose = container->Owner().CreateChild("Loose");
  loose.AddComponent<UIRect>();
  loose.AddComponent<TextLabel>();
  TextPopUp& popUp = loose.AddComponent<TextPopUp>();
  popUp.settings = popUpSettings;
  popUp.Show("loose");
  const Ref<SceneObject> object(&loose);
  Run(2.6f);
  EXPECT_FALSE(object);
}

}  // namespace
}  // namespace lv
