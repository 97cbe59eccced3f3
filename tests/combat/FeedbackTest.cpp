// Combat feedback on a headless world at 1/64 s frames: pop-up numbers, the
// player's bars (widgets and immediate mode), the last-enemy panel,
// regeneration and the experience reward.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "CombatFixture.h"
#include "combat/DamagePopupC.h"
#include "combat/GainEXPC.h"
#include "combat/HealthBarC.h"
#include "combat/HealthBarCanvasC.h"
#include "combat/HpMpRegenC.h"
#include "combat/ShowEnemyHealthC.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Texture.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace prowl::test {
namespace {

// Pop-up tests read results from the UI draw list, not from the component, so a pop-up counts as
// present only if its text was really drawn in the last stepped frame.
class Feedback : public CombatTest {
 protected:
  void SetUp() override { world.System<UiSystem>(); }  // draws from the first frame
  // The main camera at the origin looking along +z: (0, 0, 10) projects to
  // the screen's centre.
  void Eye() {
    SceneObject& eye = Place("Main Camera", Vec3(0.f), "MainCamera");
    eye.AddComponent<Camera>();
  }
  DamagePopupC& PopUp(const Vec3& at, const std::string& text) {
    DamagePopupC& popup = Place("Pop", at).AddComponent<DamagePopupC>();
    popup.SetDamage(text);
    popup.fontStyle.padding = Vec4(0.f);  // the text fills the pop-up's rectangle
    return popup;
  }
  const UiDrawList& Drawn() { return world.System<UiSystem>().DrawList(); }
  // The glide of every pass that drew `text`, with its game time since the
  // pop-up started.
  std::vector<std::pair<double, int>> Glides(const std::string& text, double frame, int frames) {
    std::vector<std::pair<double, int>> seen;
    double start = -1.0;
    for (int i = 0; i < frames; ++i) {
      world.Step(frame);
      // The clock starts after the first step, so the first recorded pass reads 0.0 whatever the
      // frame length, and both frame rates can be compared at the same offsets.
      if (start < 0.0) start = world.time.time;
      for (const UiDrawCommand* drawn : Drawn().FindText(text)) {
        // The anchor projects to row 360, so 360 minus the rectangle's top is the height in pixels
        // above it: a top of 310 gives a glide of 50.
        seen.emplace_back(world.time.time - start, static_cast<int>(360.f - drawn->rect.y));
      }
    }
    return seen;
  }
};

// The glide is 50 plus 2 for each full 0.03 s. At 0.25 s eight steps have passed, giving 50 + 16 =
// 66; at 0.5 s sixteen have, giving 82. Both frame lengths must agree, which a rise counted per
// frame would fail.
TEST_F(Feedback, APopUpRisesTwoPixelsEvery3HundredthsOfGameTimeUntilItGoes) {
  Eye();
  for (const double frame : {kFrame, 0.05}) {
    SCOPED_TRACE(frame);
    PopUp(Vec3(0.f, 0.f, 10.f), "42");
    // Forty frames last 0.625 s at the short step and 2 s at the long one, so both outlive the 0.5
    // s pop-up and the next pass starts with no old "42" on screen.
    const auto glides = Glides("42", frame, 40);
    ASSERT_FALSE(glides.empty());
    EXPECT_EQ(glides.front(), std::make_pair(0.0, 50));
    // The match needs a tolerance because game time is a sum of steps, and 0.05 has no exact
    // binary form.
    const auto quarter =
        std::find_if(glides.begin(), glides.end(), [](const auto& pass) { return std::abs(pass.first - 0.25) < 1e-9; });
    ASSERT_NE(quarter, glides.end());
    EXPECT_EQ(quarter->second, 66);
    EXPECT_NEAR(glides.back().first, 0.5, 1e-9);
    EXPECT_EQ(glides.back().second, 82);
  }
}

TEST_F(Feedback, APopUpDrawsAboveItsPointInFrontOfTheCameraAndHoldsWhilePaused) {
  PopUp(Vec3(0.f, 0.f, 10.f), "ahead");
  PopUp(Vec3(0.f, 0.f, -10.f), "behind");
  Frames(1);
  EXPECT_TRUE(Drawn().FindText("ahead").empty());  // no main camera yet
  Eye();
  Frames(1);
  const auto ahead = Drawn().FindText("ahead");
  ASSERT_EQ(ahead.size(), 1u);
  // The pop-up is one frame, 1/64 s, past its first, still under 0.03 s, so the glide is at its
  // initial 50 and the top is 360 - 50 = 310.
  EXPECT_EQ(ahead[0]->rect, Rect(634.f, 310.f, 200.f, 50.f));
  EXPECT_TRUE(Drawn().FindText("behind").empty());
  world.time.timeScale = 0.0;
  // 200 frames are over 3 s of real time, far beyond the pop-up's half second, so it survives at
  // the same height only if both its life and its rise follow game time.
  Frames(200);
  EXPECT_EQ(Drawn().FindText("ahead").size(), 1u);
  EXPECT_EQ(Drawn().FindText("ahead")[0]->rect.y, 310.f);
  world.time.timeScale = 1.0;
}

// The player's record and a HUD of widgets the canvas bars write to.
class Bars : public CombatTest {
 protected:
  void SetUp() override {
    world.System<UiSystem>();  // draws from the first frame
    player = &Character("Spider", "Player", Vec3(0.f), 100);
    SceneObject& hud = Place("Hud", Vec3(0.f));
    auto widget = [&](const std::string& name) -> SceneObject& {
      SceneObject& object = world.CreateObject(name);
      object.GetTransform().SetParent(&hud.GetTransform());
      return object;
    };
    // The bars component sits on the player and is destroyed with it, while the widgets belong to
    // the separate Hud object. That is why hpFill and hpLabel are held on their own: after the
    // player's death, read those and not bars.
    bars = &player->Object().AddComponent<HealthBarCanvasC>();
    bars->hpBar = Ref<Image>(widget("Hp").AddComponent<Image>());
    bars->mpBar = Ref<Image>(widget("Mp").AddComponent<Image>());
    bars->expBar = Ref<Image>(widget("Exp").AddComponent<Image>());
    bars->hpText = Ref<Text>(widget("HpText").AddComponent<Text>());
    bars->mpText = Ref<Text>(widget("MpText").AddComponent<Text>());
    bars->expText = Ref<Text>(widget("ExpText").AddComponent<Text>());
    // Starting full matches the player's 100 of 100, so no easing is under way when a test begins.
    bars->hpBar->fillAmount = 1.f;
    hpFill = bars->hpBar;
    hpLabel = bars->hpText;
  }
  float HpFill() const { return hpFill->fillAmount; }

  StatusC* player = nullptr;
  HealthBarCanvasC* bars = nullptr;  // on the player
  Ref<Image> hpFill;
  Ref<Text> hpLabel;
};

// From 1.0 the fill falls 1/64 a frame: 32 frames give 0.5 and 38 give 0.40625. The next full step
// would reach 0.390625, so it must stop at the target 40/100 = 0.4 and stay there. Scale 0 repeats
// the same numbers, which shows that the easing ignores game time.
TEST_F(Bars, TheHealthFillEasesAtOneBarASecondOfRealTimeAlsoWhilePaused) {
  for (const double scale : {1.0, 0.0}) {
    SCOPED_TRACE(scale);
    player->health = 40;
    bars->hpBar->fillAmount = 1.f;
    world.time.timeScale = scale;
    Frames(32);
    EXPECT_FLOAT_EQ(HpFill(), 0.5f);
    Frames(6);
    EXPECT_FLOAT_EQ(HpFill(), 0.40625f);
    Frames(1);
    EXPECT_FLOAT_EQ(HpFill(), 0.4f);
    Frames(5);
    EXPECT_FLOAT_EQ(HpFill(), 0.4f);
  }
  world.time.timeScale = 1.0;
}

// The mana label drops the fraction, 57.9 to 57, while the fill keeps it as 0.579. Experience
// beyond the maximum fills the bar to 1 at most, but its label still shows 130.
TEST_F(Bars, ManaAndExperienceFollowAtOnceAndTheTextsShowValueOverMaximum) {
  player->mana = 57.9f;
  player->exp = 130;
  Frames(1);
  EXPECT_EQ(bars->mpText->text, "57/100");
  EXPECT_FLOAT_EQ(bars->mpBar->fillAmount, 0.579f);
  EXPECT_EQ(bars->expText->text, "130/100");
  EXPECT_FLOAT_EQ(bars->expBar->fillAmount, 1.f);
  EXPECT_EQ(bars->hpText->text, "100/100");
}

TEST_F(Bars, MaximaOfZeroGiveEmptyBars) {
  player->maxHealth = 0;
  player->maxMana = 0;
  player->maxExp = 0;
  // A fill of 0.01 is less than one frame's easing of 1/64, so a single frame is enough to reach
  // zero. Health itself is left at 100, yet the label must read 0/0.
  bars->hpBar->fillAmount = 0.01f;
  Frames(1);
  EXPECT_EQ(HpFill(), 0.f);
  EXPECT_EQ(bars->mpBar->fillAmount, 0.f);
  EXPECT_EQ(bars->expBar->fillAmount, 0.f);
  EXPECT_EQ(bars->hpText->text, "0/0");
}

// The killing hit lands in a physics step; the frame's update comes after it.
TEST_F(Bars, AKillingHitLeavesAnEmptyBarAndDashes) {
  Frames(1);
  Carrier(Vec3(0.f, 1.f, 0.f), "Enemy", 100);
  // Easing alone would lower the full bar by only 3/64 in three frames, so an exact zero means
  // death empties it at once.
  Frames(3);
  EXPECT_EQ(world.FindWithTag("Player"), nullptr);
  EXPECT_EQ(HpFill(), 0.f);
  EXPECT_EQ(hpLabel->text, "--");
}

TEST_F(Bars, BarsElsewhereGoWithThePlayer) {
  const Ref<SceneObject> hud(*world.Find("Hud"));
  // This second bar lives on the Hud and is given no player. The frame after it lets it run while
  // the player still exists, before the player is destroyed.
  hud->AddComponent<HealthBarCanvasC>().hpBar = hpFill;
  Frames(1);
  world.Destroy(player->Object());
  Frames(2);
  EXPECT_TRUE(Gone(hud));
}

// One row sets the player's record, then gives the expected bar widths in pixels and the exact
// health and mana labels.
struct DrawnBarCase {
  const char* what;
  int health, maxHealth;
  float mana;
  int maxMana, exp, maxExp;
  float hpWidth, mpWidth, expWidth;
  const char* hpLabel;
  const char* mpLabel;
};

TEST_F(Bars, ImmediateModeBarsArePixelsPerPercentWithClampedShares) {
  // A full bar is 160 pixels, 1.6 per percent. 55% gives 88, and 1 of 3 is cut to 33%, giving
  // 52.8. Experience of 250 of 100 is held to 100%, and a zero maximum gives width 0. Unlike the
  // canvas label, the mana label here keeps its fraction.
  const DrawnBarCase cases[] = {
      {"55 of 100", 55, 100, 57.5f, 100, 250, 100, 88.f, 92.f, 160.f, "55/100", "57.5/100"},
      {"a third truncates", 1, 3, 57.f, 100, 0, 100, 52.8f, 91.2f, 0.f, "1/3", "57/100"},
      {"maxima of zero", 5, 0, 5.f, 0, 5, 0, 0.f, 0.f, 0.f, "5/0", "5/0"},
  };
  // Each bar gets its own texture object, because the draw list is searched by texture pointer and
  // a shared one would make the bars indistinguishable.
  auto hp = std::make_shared<Texture>(1, 1), mp = std::make_shared<Texture>(1, 1);
  auto xp = std::make_shared<Texture>(1, 1);
  HealthBarC& drawn = Place("Bars", Vec3(0.f)).AddComponent<HealthBarC>();
  drawn.hpBar = AssetRef<Texture>(hp);
  drawn.mpBar = AssetRef<Texture>(mp);
  drawn.expBar = AssetRef<Texture>(xp);
  drawn.player = Ref<SceneObject>(player->Object());
  EXPECT_FLOAT_EQ(drawn.hptext, 160.f);
  for (const DrawnBarCase& c : cases) {
    SCOPED_TRACE(c.what);
    player->maxHealth = c.maxHealth;
    player->health = c.health;
    player->maxMana = c.maxMana;
    player->mana = c.mana;
    player->maxExp = c.maxExp;
    player->exp = c.exp;
    Frames(1);
    auto widthOf = [&](const std::shared_ptr<Texture>& texture) {
      for (const UiDrawCommand& command : world.System<UiSystem>().DrawList().Commands()) {
        if (command.texture.get() == texture.get()) return command.rect.width;
      }
      // A bar that was not drawn yields -1, so it cannot pass for the width of 0 that the
      // zero-maximum row expects.
      return -1.f;
    };
    EXPECT_FLOAT_EQ(widthOf(hp), c.hpWidth);
    EXPECT_FLOAT_EQ(widthOf(mp), c.mpWidth);
    EXPECT_FLOAT_EQ(widthOf(xp), c.expWidth);
    EXPECT_FALSE(world.System<UiSystem>().DrawList().FindText(c.hpLabel).empty());
    EXPECT_FALSE(world.System<UiSystem>().DrawList().FindText(c.mpLabel).empty());
  }
}

class EnemyPanel : public CombatTest {};

TEST_F(EnemyPanel, AHitShowsTheEnemysShareAndNameAndAKillingHitHidesIt) {
  // The player stands 20 units off, clear of the carriers that burst around the origin. Passing it
  // as their shooter is what links the hit to the panel on it.
  StatusC& spider = Character("Spider", "Player", Vec3(20.f, 0.f, 0.f));
  ShowEnemyHealthC& panel = spider.Object().AddComponent<ShowEnemyHealthC>();
  SceneObject& border = Place("Border", Vec3(0.f));
  panel.Border = Ref<Image>(border.AddComponent<Image>());
  panel.HpBar = Ref<Image>(Place("Fill", Vec3(0.f)).AddComponent<Image>());
  panel.NameTxt = Ref<Text>(Place("Name", Vec3(0.f)).AddComponent<Text>());
  border.SetActive(false);
  SceneObject& wolf = Template("Wolf");
  wolf.SetTag("Enemy");
  wolf.AddComponent<CapsuleCollider>().center = Vec3(0.f, 1.f, 0.f);
  StatusC& record = wolf.AddComponent<StatusC>();
  record.maxHealth = record.health = 60;
  world.Instantiate(wolf, Vec3(0.f), Quat(1.f, 0.f, 0.f, 0.f));
  Carrier(Vec3(0.f, 1.f, 0.f), "Player", 30, &spider.Object());
  Frames(2);
  EXPECT_TRUE(border.ActiveSelf());
  EXPECT_FLOAT_EQ(panel.hpPercent, 0.5f);
  EXPECT_FLOAT_EQ(panel.HpBar->fillAmount, 0.5f);
  EXPECT_EQ(panel.NameTxt->text, "Wolf");
  // The first hit left 30 of 60, a share of 0.5; this second 30 brings the wolf to zero, and the
  // panel hides its border.
  Carrier(Vec3(0.f, 1.f, 0.f), "Player", 30, &spider.Object());
  Frames(2);
  EXPECT_FALSE(border.ActiveSelf());
  EXPECT_EQ(panel.hp, 0.f);
}

struct RegenCase {
  int rate, maximum;
  int gained;
};

class Regeneration : public CombatTest {
 protected:
  HpMpRegenC& Regen(StatusC& status) {
    HpMpRegenC& regen = status.Object().AddComponent<HpMpRegenC>();
    // Mana regeneration is off by default here, so a test that wants mana pulses must set mpRegen
    // itself.
    regen.mpRegen = 0;
    return regen;
  }
};

TEST_F(Regeneration, APulseGivesAShareOfTheMaximumAtLeastOneCappedAtTheMaximum) {
  // The share is rate percent of the maximum, cut to a whole number: 5% of 250 is 12.5, giving 12.
  // 1% of 50 is 0.5 and is raised to 1, but a rate of 0 stays 0.
  const RegenCase cases[] = {{1, 50, 1}, {5, 250, 12}, {3, 100, 3}, {0, 100, 0}};
  for (const RegenCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.rate << " of " << c.maximum);
    StatusC& status = Character("Spider", "Player", Vec3(0.f), c.maximum);
    status.health = c.maximum / 2;
    Regen(status).hpRegen = c.rate;
    // The first pulse falls on frame 193 and the second on 386, so 194 frames contain exactly one.
    Frames(194);
    EXPECT_EQ(status.health, c.maximum / 2 + c.gained);
    world.Destroy(status.Object());
    Frames(1);
  }
  StatusC& nearlyFull = Character("Spider", "Player", Vec3(0.f), 100);
  nearlyFull.health = 98;
  Regen(nearlyFull).hpRegen = 5;
  // A full pulse of 5 would make 103, so health must stop at 100.
  Frames(194);
  EXPECT_EQ(nearlyFull.health, 100);
}

// Frames counted from the one that first runs the regeneration.
TEST_F(Regeneration, PulsesComeEveryDelayWhileBelowTheMaximumAndHoldAtItAndWhilePaused) {
  StatusC& status = Character("Spider", "Player", Vec3(0.f), 1000);
  status.health = 500;
  status.mana = 10.f;
  HpMpRegenC& regen = Regen(status);
  regen.hpRegen = 1;
  regen.mpRegen = 1;
  std::vector<int> healthPulses, manaPulses;
  int health = status.health;
  float mana = status.mana;
  for (int frame = 1; frame <= 400; ++frame) {
    Frames(1);
    if (status.health != health) healthPulses.push_back(frame);
    if (status.mana != mana) manaPulses.push_back(frame);
    health = status.health;
    mana = status.mana;
  }
  // 193 frames are 3.015625 s, and the second pulse comes another 193 later, so the wait starts
  // afresh from each pulse. A third would be due at 579, beyond the 400 frames run.
  EXPECT_EQ(healthPulses, (std::vector<int>{193, 386}));
  EXPECT_EQ(manaPulses, healthPulses);
  status.health = status.maxHealth;
  const float held = regen.hpTime;
  // 300 frames exceed one full wait of 193, so an unchanged timer shows that it stands still at
  // full health. The same count is used below for the pause.
  Frames(300);
  EXPECT_EQ(regen.hpTime, held);
  status.health = 10;
  world.time.timeScale = 0.0;
  Frames(300);
  EXPECT_EQ(status.health, 10);
  world.time.timeScale = 1.0;
}

TEST_F(Regeneration, WithoutARecordNothingRegeneratesAndItIsLogged) {
  LogCapture log;
  Place("Lonely", Vec3(0.f)).AddComponent<HpMpRegenC>();
  Frames(2);
  EXPECT_TRUE(log.Contains("needs a StatusC"));
}

// The reward is given no reference to the player and stands 3 units away, so neither contact nor
// wiring is needed: one frame adds 20 to the 5 already held.
TEST_F(Feedback, AnExperienceRewardGoesToThePlayerWhenItStarts) {
  StatusC& spider = Character("Spider", "Player", Vec3(0.f));
  spider.exp = 5;
  Place("Reward", Vec3(3.f)).AddComponent<GainEXPC>().expGain = 20;
  Frames(1);
  EXPECT_EQ(spider.exp, 25);
}

}  // namespace
}  // namespace prowl::test
