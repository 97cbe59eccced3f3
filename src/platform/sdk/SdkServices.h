#pragma once
// The SDK stand-ins of one world: the simulated ad networks, what they put
// on the screen, the analytics service, the main-thread hand-off and the
// record of what happened (`--dump sdk`).
//
// An engine system: SdkServices::Of(world). It starts with the settings of
// the configuration on the simulated clock; a window run whose frames have
// no fixed length calls Configure with the realtime clock before the game's
// first SDK call. Networks draw from the world's seed. Each frame, at its end, the
// ad on screen counts down and, on the simulated clock, every network runs
// the work that has come due (its callbacks then reach game code at the start
// of the next frame, through the hand-off).
//
// SDK objects (AdMobInterstitialAd and the rest) take an SdkServices& and
// must not outlive it; the world removes its objects before its systems.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/EngineSystem.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/net/LinkOpener.h"
#include "platform/sdk/AdNetworkSettings.h"
#include "platform/sdk/AdOverlay.h"
#include "platform/sdk/AnalyticsService.h"
#include "platform/sdk/MainThreadHandOff.h"
#include "platform/sdk/SdkClock.h"
#include "platform/sdk/SdkRecorder.h"
#include "platform/sdk/SimulatedAdNetwork.h"

namespace prowl {

class World;
class Config;
class AdMobRewardBasedVideoAd;
class EngineAds;
class AppLovin;

struct SdkSettings {
  SdkTiming timing = SdkTiming::Simulated;
  AdNetworksSettings ads = AdNetworksSettings::Defaults();
  AnalyticsSettings analytics;
  // Where the analytics queue lives; empty: the app data folder in use.
  std::filesystem::path dataFolder;

  // From the configuration ("adnetworks", "analytics"); each bad value keeps
  // its default, with a log line.
  static SdkSettings FromConfig(const Config& config);
};

// A full-screen ad an SDK object asks to show. The callbacks run on the
// network's thread, like the SDK callbacks they raise.
struct AdPresentation {
  AdFormat format = AdFormat::Interstitial;
  std::string unit;
  bool test = false;
  std::optional<Color> background;  // the house ad's own colour when absent
  std::function<void()> opened;
  std::function<void()> watchedToEnd;
  std::function<void()> clicked;
  std::function<void(bool watchedToEnd)> closed;
};

class SdkServices : public EngineSystem {
 public:
  explicit SdkServices(World& world);
  ~SdkServices() override;
  SdkServices(const SdkServices&) = delete;
  SdkServices& operator=(const SdkServices&) = delete;

  static SdkServices& Of(World& world);

  // Takes effect for the networks at once; the clock (timing) only before
  // the first network is used, the analytics settings only before the first
  // use of the service (a later change is refused with a log line).
  void Configure(SdkSettings settings);
  const SdkSettings& Settings() const { return settings_; }

  // "admob", "audience", "engineads", "applovin"; an unknown key is a
  // programming error and gives the AdMob network with an error line.
  SimulatedAdNetwork& Network(std::string_view key);
  AdOverlay& Overlay() { return overlay_; }
  SdkRecorder& Recorder() { return recorder_; }
  const MainThreadHandOff& HandOff() const { return handOff_; }
  const SdkClock& Clock() const { return *clock_; }
  World& GetWorld() { return world_; }
  // Any thread: a log line, written at once on the main thread and handed
  // to it from elsewhere (the log is the main thread's).
  void LogLine(std::string line) const;

  // Main thread. Shows a full-screen ad of the network; false when another
  // one is on screen.
  bool Present(std::string_view networkKey, AdPresentation presentation);
  // Main thread. A banner's place on the screen (AdOverlay::AddBanner).
  int AddBanner(AdRect rect, std::string label);

  // The SDKs' process-wide objects, made on first use.
  AdMobRewardBasedVideoAd& AdMobRewardedVideo();
  EngineAds& GetEngineAds();
  AppLovin& GetAppLovin();
  // Its queue opens on first use, in the data folder of the settings.
  AnalyticsService& Analytics();
  // The run's link opener (store pages, the privacy policy): it records
  // links unless a window run sets it to launch them. Main thread.
  LinkOpener& Links() { return links_; }

  // Everything recorded, for `--dump sdk`.
  nlohmann::json Dump() const;

  void OnPhase(FramePhase phase, World& world) override;
  int Order() const override { return -100; }  // before the other systems of a phase

 private:
  void TakePresses(World& world);
  void EnsurePresenter();
  void EndOfFrame();
  void LogThreadErrors(SdkThread& thread);

  World& world_;
  SdkSettings settings_;
  MainThreadHandOff handOff_;
  std::unique_ptr<SdkClock> clock_;
  SdkRecorder recorder_;
  AdOverlay overlay_;
  LinkOpener links_;
  std::vector<std::unique_ptr<SimulatedAdNetwork>> networks_;  // creation order: the order work runs in
  std::unique_ptr<AdMobRewardBasedVideoAd> admobRewarded_;
  std::unique_ptr<EngineAds> engineAds_;
  std::unique_ptr<AppLovin> appLovin_;
  std::unique_ptr<AnalyticsService> analytics_;
  Ref<SceneObject> presenter_;  // draws the overlay; made on first use
};

}  // namespace prowl
