// Components the end-to-end scenes use: they record frames, input, random
// draws and calls in the preferences store and in fields the dumps show; one
// puts an ad on the screen.

#include <memory>

#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/net/App.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/SceneManager.h"
#include "platform/sdk/AdMobInterstitialAd.h"
#include "platform/sdk/AdMobRewardBasedVideoAd.h"
#include "platform/sdk/SdkServices.h"

namespace prowl::e2e {

class Scorer : public Component {
  PROWL_COMPONENT(Scorer, Component)
 public:
  int frames = 0;    // Updates seen
  int jumps = 0;     // frames in which "Jump" went down
  float roll = 0.f;  // drawn at Start from the world's random source
  std::string next;  // scene that Leave loads
  // What OpenLink opens: shell metacharacters that must reach the launcher untouched.
  std::string link = "https://example.com/prowl?a=1&b=$(touch pwned);c='d' e";

  void Start() override { roll = Rng().Range(0.f, 1.f); }
  void Update() override {
    ++frames;
    if (Input::GetButtonDown("Jump")) ++jumps;
  }
  void AddScore(int amount) { Prefs::Of(GetWorld()).SetInt("Score", Prefs::Of(GetWorld()).GetInt("Score") + amount); }
  void Save() {
    Prefs::Of(GetWorld()).SetInt("frames", frames);
    Prefs::Of(GetWorld()).SetInt("jumps", jumps);
  }
  void Leave() { SceneManager::Of(GetWorld()).LoadScene(next); }
  void Quit() { App::Of(GetWorld()).RequestQuit(); }
  void OpenLink() { SdkServices::Of(GetWorld()).Links().OpenLink(link); }

  static void Register(TypeBuilder<Scorer>& t) {
    t.Field("frames", &Scorer::frames).Field("jumps", &Scorer::jumps).Field("roll", &Scorer::roll);
    t.Field("next", &Scorer::next);
    t.Method("AddScore", &Scorer::AddScore).Method("Save", &Scorer::Save).Method("Leave", &Scorer::Leave);
    t.Method("Quit", &Scorer::Quit).Method("OpenLink", &Scorer::OpenLink);
    t.Field("link", &Scorer::link);
  }
};
PROWL_REGISTER_COMPONENT(Scorer);

// Loads an AdMob ad of `format` ("interstitial" or "rewarded") when it starts
// and shows it as soon as it has loaded, as the game's ad sequencer would.
class AdShowcase : public Component {
  PROWL_COMPONENT(AdShowcase, Component)
 public:
  std::string format = "interstitial";
  std::string unit = "ca-app-pub-prowl/showcase";

  void Start() override {
    SdkServices& sdk = SdkServices::Of(GetWorld());
    auto show = sdk.HandOff().Wrap<>([self = Ref<AdShowcase>(*this)] {
      if (AdShowcase* showcase = self.Get()) showcase->Show();
    });
    if (format == "rewarded") {
      AdMobRewardBasedVideoAd& video = sdk.AdMobRewardedVideo();
      loadedId_ = video.OnAdLoaded.Subscribe(show);
      video.LoadAd(AdMobRequest::Builder().Build(), unit);
    } else {
      interstitial_ = std::make_unique<AdMobInterstitialAd>(sdk, unit);
      interstitial_->OnAdLoaded.Subscribe(show);
      interstitial_->LoadAd(AdMobRequest::Builder().Build());
    }
  }
  void OnDestroy() override {
    if (loadedId_ != 0) SdkServices::Of(GetWorld()).AdMobRewardedVideo().OnAdLoaded.Unsubscribe(loadedId_);
  }

  static void Register(TypeBuilder<AdShowcase>& t) {
    t.Field("format", &AdShowcase::format).Field("unit", &AdShowcase::unit);
  }
  Json DebugState() const override { return {{"shown", shown_}}; }

 private:
  void Show() {
    shown_ = true;
    if (interstitial_) interstitial_->Show();
    else SdkServices::Of(GetWorld()).AdMobRewardedVideo().Show();
  }

  std::unique_ptr<AdMobInterstitialAd> interstitial_;
  SubscriptionId loadedId_ = 0;
  bool shown_ = false;
};
PROWL_REGISTER_COMPONENT(AdShowcase);

}  // namespace prowl::e2e
