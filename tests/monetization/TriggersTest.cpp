// The scene triggers: interstitial and rewarded buttons, panel banners, the
// banner-closing button and the watch-video button's availability.

#include <gtest/gtest.h>

#include "AdsWorld.h"
#include "monetization/Ad.h"
#include "monetization/DestroyNativeBanner.h"
#include "monetization/Rewarded_ad.h"
#include "monetization/ShowNativeBanner.h"
#include "monetization/adAvailable.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"

namespace prowl::test {
namespace {

class Triggers : public AdsWorld {
 protected:
  Button& NewButton(const char* name) { return world.CreateObject(name).AddComponent<Button>(); }
};

TEST_F(Triggers, AnAdButtonAsksForItsSlotAndRemovesOnlyItsOwnListener) {
  StartSequencer();
  ads->InspectorInterstitialAdsInit({"CHARTBOOST", "VUNGLEINTERSTITIAL"}, 2);  // each request logs "5"
  Button& retry = NewButton("Retry");
  int others = 0;
  retry.onClick.AddListener([&] { ++others; });
  Ad& trigger = retry.Object().AddComponent<Ad>();
  // Set after the component was added; the click still asks for slot 2.
  trigger.argu = 2;
  LogCapture log;
  retry.onClick.Invoke();
  EXPECT_EQ(log.Count("5"), 1);
  // One click leaves 2 here with a list of two entries. In the next test one click on a list of
  // one entry leaves 1.
  EXPECT_EQ(ads->sceneNumb[2], 2);
  // Disabling must take away just the trigger's own listener. Clearing the whole event would also
  // silence the counter, and others would stay at 1.
  trigger.SetEnabled(false);
  retry.onClick.Invoke();
  EXPECT_EQ(log.Count("5"), 1) << "a disabled trigger asks nothing";
  EXPECT_EQ(others, 2) << "the other listener stays";
  trigger.SetEnabled(true);
  retry.onClick.Invoke();
  EXPECT_EQ(log.Count("5"), 2);
  EXPECT_EQ(others, 3);
}

// Next hides its own panel before the trigger hears the click: the trigger
// still asks for its interstitial.
TEST_F(Triggers, AnAdButtonWhoseContentCallHidesItStillAsksForItsSlot) {
  StartSequencer();
  ads->InspectorInterstitialAdsInit({"CHARTBOOST"}, 1);
  SceneObject& panel = world.CreateObject("SuccessPanel");
  Button& next = world.CreateObject("Next", &panel.GetTransform()).AddComponent<Button>();
  // Turns the "SuccessPanel/..." path into an object of this world, so the panel has to exist
  // before the field is set.
  WorldRefResolver resolver(world);
  std::string error;
  ASSERT_TRUE(SetField(next, "onClick", Json::array({"SuccessPanel/SceneObject.SetActive=false"}), &resolver, &error))
      << error;
  // Added after the content call, so the trigger's listener comes second. By the time it is
  // reached, the first call has hidden the panel that holds this button, and the trigger with it.
  next.Object().AddComponent<Ad>().argu = 1;
  next.onClick.Invoke();
  EXPECT_FALSE(panel.ActiveSelf());
  EXPECT_EQ(ads->sceneNumb[1], 1) << "the interstitial of slot 1 was asked for";
}

TEST_F(Triggers, ARewardedButtonEnabledThreeTimesAsksOncePerClick) {
  StartSequencer();
  Button& watch = NewButton("Watch");
  Rewarded_ad& trigger = watch.Object().AddComponent<Rewarded_ad>();
  trigger.argu = 7;  // a slot that does not exist: each request leaves one line
  // Two rounds of off and on, plus the first enabling, make three. If enabling added a listener
  // without disabling taking one away, a click would log three lines.
  for (int toggle = 0; toggle < 2; ++toggle) {
    trigger.SetEnabled(false);
    trigger.SetEnabled(true);
  }
  LogCapture log;
  watch.onClick.Invoke();
  EXPECT_EQ(log.Count("ad slot 7"), 1);
  trigger.SetEnabled(false);
  watch.onClick.Invoke();
  EXPECT_EQ(log.Count("ad slot 7"), 1);
  EXPECT_EQ(watch.onClick.ListenerCount(), 0u);
}

TEST_F(Triggers, PanelBannersShowByKindWhileEnabledAndAResumeButtonTakesThemDown) {
  StartSequencer();
  store.SetString("ID_2", "admob-banner");
  // Each pair is a banner kind and how many banners it should make: kinds 0 and 1 make one, kind 7
  // makes none.
  const std::pair<int, size_t> kinds[] = {{0, 1}, {1, 1}, {7, 0}};
  size_t expected = 0;
  for (const auto& [kind, made] : kinds) {
    SceneObject& panel = world.CreateObject("Panel");
    // Hidden while the component is added, so that the kind is in place before the panel is shown
    // and the component enabled.
    panel.SetActive(false);
    panel.AddComponent<ShowNativeBanner>().BanerArgue = kind;
    panel.SetActive(true);
    // Destroyed banners stay in the SDK's record, so the expected total only grows: 1, 2, then
    // still 2 for kind 7.
    expected += made;
    const Json banners = Sdk()["banners"];
    ASSERT_EQ(banners.size(), expected) << "kind " << kind;
    // With kind 7 the last banner in the record is the one from the pass before, already
    // destroyed, so there is nothing new to check.
    if (made) {
      EXPECT_FALSE(banners.back()["destroyed"]) << "kind " << kind;
    }
    panel.SetActive(false);
    // Kept in a named variable so that it outlives the loop. Looping straight over a part of the
    // returned value would leave the range pointing into a destroyed temporary.
    const Json after = Sdk();
    for (const Json& banner : after["banners"]) EXPECT_TRUE(banner["destroyed"]) << "kind " << kind;
  }

  SceneObject& pause = world.CreateObject("PausePanel");
  pause.AddComponent<ShowNativeBanner>().BanerArgue = 0;
  Button& resume = NewButton("Resume");
  resume.Object().AddComponent<DestroyNativeBanner>();
  LogCapture log;
  resume.onClick.Invoke();
  EXPECT_TRUE(Sdk()["banners"].back()["destroyed"]);
  // One click gives two log lines, and the second call must be harmless with no banner left.
  EXPECT_EQ(log.Count("destroyed"), 2) << "each call logs, the second finds nothing to destroy";
}

// One row: the four networks' states, the button's state going in, and the state expected one step
// later.
struct AvailabilityCase {
  AdAvailability engine, admob, fb, vungle;
  bool before, after;
};

TEST_F(Triggers, TheWatchButtonLightsWithAVideoLoadedAndDimsWhenNoneIsComing) {
  using A = AdAvailability;
  // Rows that share their network states but differ in the starting value prove that the button is
  // left alone. An engine video still on its way keeps either value, and so does a loaded Vungle
  // video. AdMob or Facebook merely called does not keep the button lit, while a loaded engine or
  // AdMob video lights it.
  const AvailabilityCase cases[] = {
      {A::Loaded, A::Failed, A::Failed, A::Failed, false, true},
      {A::Failed, A::Loaded, A::called, A::Failed, false, true},
      {A::Failed, A::Failed, A::called, A::Failed, true, false},
      {A::Failed, A::called, A::called, A::Failed, true, false},
      {A::called, A::Failed, A::Failed, A::Failed, true, true},
      {A::called, A::Failed, A::Failed, A::Failed, false, false},
      {A::Failed, A::Failed, A::Failed, A::Loaded, true, true},
      {A::Failed, A::Failed, A::Failed, A::Loaded, false, false},
  };
  Button& watch = NewButton("Watch");
  watch.Object().AddComponent<adAvailable>();
  for (const AvailabilityCase& c : cases) {
    // All four states are written on every pass, so no row inherits a value from the one before.
    Shared().EngineRewardLoaded = c.engine;
    Shared().AdmobRewardLoaded = c.admob;
    Shared().FbRewardLoaded = c.fb;
    Shared().VungleRewardLoaded = c.vungle;
    watch.interactable = c.before;
    Step();
    EXPECT_EQ(watch.interactable, c.after) << Shared().Markers().dump();
  }
}

}  // namespace
}  // namespace prowl::test
