/*
 * Runs the simulated SDKs of one world on a shared clock, from configuration to shutdown.
 * Networks, the analytics service and the SDK objects are created on first use and then kept. A
 * show request goes from the main thread to the overlay, whose callbacks update the recorder at
 * once and post the SDK's own callbacks to the network's thread. Each frame first sets the
 * simulated time, then passes presses to the ad, and at the end ticks the overlay before letting
 * the SDK threads run due work.
 */
#include "platform/sdk/SdkServices.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "platform/net/App.h"
#include "platform/prefs/AppDataFolder.h"
#include "platform/scene/Config.h"
#include "platform/scene/DumpTargets.h"
#include "platform/sdk/AdMobRewardBasedVideoAd.h"
#include "platform/sdk/AdOverlayPresenter.h"
#include "platform/sdk/AppLovin.h"
#include "platform/sdk/EngineAds.h"
#include "platform/sdk/SdkText.h"

namespace prowl {

namespace {
constexpr Color kHouseAdBackground{0.16f, 0.12f, 0.22f, 1.f};

// The value is unused; initialising it registers the "sdk" dump target before any world needs it.
[[maybe_unused]] const bool kSdkDump =
    DumpTargets::Register("sdk", [](World& world) { return SdkServices::Of(world).Dump(); });
}  // namespace

SdkSettings SdkSettings::FromConfig(const Config& config) {
  // Timing is not read from the configuration, so it stays Simulated until Configure changes it.
  SdkSettings settings;
  if (const Json* ads = config.Find("adnetworks")) {
    std::vector<std::string> errors;
    settings.ads = AdNetworksSettings::FromJson(*ads, errors);
    for (const std::string& error : errors) LogError("Config adnetworks", error, "; using the default");
  }
  const std::string status = config.GetString("analytics.dependencyStatus", "Available");
  if (!ParseAnalyticsDependencyStatus(status, settings.analytics.dependencyStatus)) {
    LogError("Config analytics.dependencyStatus: \"", PrintableText(status, 64),
             "\" is not a dependency status (Available, UnavailableMissing, ...); using Available");
  }
  const double latency = config.GetDouble("analytics.checkLatency", settings.analytics.checkLatency);
  // Both ends are accepted: 0 and 3600 pass, while -1, 3600.5 or NaN log an error and leave the
  // default in place.
  if (std::isfinite(latency) && latency >= 0.0 && latency <= 3600.0) {
    settings.analytics.checkLatency = latency;
  } else {
    LogError("Config analytics.checkLatency: expected seconds from 0 to 3600; using the default");
  }
  return settings;
}

SdkServices::SdkServices(World& world)
    : world_(world),
      settings_(SdkSettings::FromConfig(Config::Of(world))),
      handOff_(world),
      clock_(std::make_unique<SdkClock>(settings_.timing)) {
  // A new clock reads 0, so it takes the world's time here; otherwise work scheduled before the
  // first PollInput would be timed from 0.
  clock_->SetSimulatedNow(world.time.realtimeSinceStartup);
}

SdkServices::~SdkServices() {
  // No SDK work may run while the objects it calls into go away.
  for (auto& network : networks_) network->Thread().Stop();
  if (analytics_) analytics_->Thread().Stop();
  handOff_.Detach();
  // These objects were built with a reference to this SdkServices, so they are destroyed while its
  // members still exist.
  admobRewarded_.reset();
  engineAds_.reset();
  appLovin_.reset();
}

SdkServices& SdkServices::Of(World& world) { return world.System<SdkServices>(); }

void SdkServices::Configure(SdkSettings settings) {
  // Networks hold a reference to *clock_, so replacing the clock after one exists would leave it
  // dangling. Analytics in use blocks the change as well.
  const bool started = !networks_.empty() || analytics_;
  if (started && settings.timing != settings_.timing) {
    LogError("SDK stand-ins: the clock cannot change once an SDK is in use; keeping it");
    settings.timing = settings_.timing;
  }
  if (analytics_ && (settings.dataFolder != settings_.dataFolder ||
                     settings.analytics.dependencyStatus != settings_.analytics.dependencyStatus)) {
    LogError("SDK stand-ins: the analytics settings cannot change once the service is in use; keeping them");
    settings.dataFolder = settings_.dataFolder;
    settings.analytics = settings_.analytics;
  }
  settings_ = std::move(settings);
  if (!started) {
    clock_ = std::make_unique<SdkClock>(settings_.timing);
    clock_->SetSimulatedNow(world_.time.realtimeSinceStartup);
  }
  for (auto& network : networks_) {
    // A network whose key is absent from the new settings keeps the ones it has.
    auto it = settings_.ads.networks.find(network->Key());
    if (it != settings_.ads.networks.end()) network->SetSettings(it->second);
  }
}

// Finds the network by key or creates it. The vector holds pointers, so a returned reference stays
// valid when later networks make the vector grow.
SimulatedAdNetwork& SdkServices::Network(std::string_view key) {
  auto existing =
      std::find_if(networks_.begin(), networks_.end(), [key](const auto& network) { return network->Key() == key; });
  if (existing != networks_.end()) return **existing;
  AdNetworkSettings settings;
  // A key without configured settings gets the defaults, with the key itself as display name.
  settings.displayName = std::string(key);
  if (auto it = settings_.ads.networks.find(std::string(key)); it != settings_.ads.networks.end()) {
    settings = it->second;
  }
  networks_.push_back(
      std::make_unique<SimulatedAdNetwork>(std::string(key), settings, *clock_, recorder_, world_.Seed()));
  return *networks_.back();
}

bool SdkServices::Present(std::string_view networkKey, AdPresentation presentation) {
  if (!handOff_.OnMainThread()) {
    // The screen belongs to the main thread; a show from an SDK callback
    // that skipped the hand-off is refused rather than raced.
    recorder_.Add(
        "adShows",
        {{"network", std::string(networkKey)}, {"outcome", "refused"}, {"reason", "shown off the main thread"}});
    return false;
  }
  SimulatedAdNetwork& network = Network(networkKey);
  // A copy, so this show works from one consistent set of values.
  const AdNetworkSettings settings = network.Settings();
  SdkThread& thread = network.Thread();
  const double now = clock_->Now();
  // The index ties the later updates to this entry. Once the list is full it is kNone, and those
  // updates do nothing.
  const std::size_t record = recorder_.Add("adShows", {{"network", network.Key()},
                                                       {"format", AdFormatName(presentation.format)},
                                                       {"unit", PrintableText(presentation.unit)},
                                                       {"test", presentation.test},
                                                       {"shownAt", now},
                                                       {"outcome", "showing"},
                                                       {"clicks", 0}});
  // The overlay calls back on the main thread; the SDK calls back on its own.
  auto onNetworkThread = [&thread](std::function<void()> callback) -> std::function<void()> {
    // An empty callback stays empty instead of becoming a wrapper, so the "if (raise)" tests below
    // still tell whether there is anything to post.
    if (!callback) return {};
    return [&thread, callback = std::move(callback)] { thread.PostNow(callback); };
  };
  FullScreenAd ad;
  ad.networkName = settings.displayName;
  ad.format = presentation.format;
  ad.test = presentation.test;
  ad.seconds = settings.showSeconds;
  ad.viewer = settings.viewer;
  ad.closeAfter = settings.closeAfter;
  ad.background = presentation.background.value_or(kHouseAdBackground);
  ad.title = settings_.ads.houseAdTitle;
  ad.text = settings_.ads.houseAdText;
  ad.opened = onNetworkThread(std::move(presentation.opened));
  ad.watchedToEnd = [this, record, raise = onNetworkThread(std::move(presentation.watchedToEnd))] {
    recorder_.Update("adShows", record, {{"watchedToEndAt", clock_->Now()}});
    if (raise) raise();
  };
  // Shared, because copying a std::function copies its captures; every copy must advance the same
  // count, so the first click records 1 and the second 2.
  auto clicks = std::make_shared<int>(0);
  ad.clicked = [this, record, clicks, raise = onNetworkThread(std::move(presentation.clicked))] {
    recorder_.Update("adShows", record, {{"clicks", ++*clicks}});
    if (raise) raise();
  };
  // This callback carries a bool, which onNetworkThread cannot pass on, so it posts to the thread
  // itself. The record is updated first, without waiting for that thread.
  ad.closed = [this, record, &thread, closed = std::move(presentation.closed)](bool watchedToEnd) {
    recorder_.Update("adShows", record,
                     {{"closedAt", clock_->Now()}, {"outcome", watchedToEnd ? "watched" : "closedEarly"}});
    if (closed) thread.PostNow([closed, watchedToEnd] { closed(watchedToEnd); });
  };
  EnsurePresenter();
  if (overlay_.Show(std::move(ad), now)) return true;
  // The entry was already added as "showing", so a refusal has to overwrite that outcome.
  recorder_.Update("adShows", record, {{"outcome", "refused"}, {"reason", "another ad is on screen"}});
  LogLine("SDK: " + settings.displayName + " could not show an ad: another ad is on screen");
  return false;
}

void SdkServices::LogLine(std::string line) const {
  if (handOff_.OnMainThread()) {
    Log(line);
  } else {
    handOff_.Post([line = std::move(line)] { Log(line); });
  }
}

int SdkServices::AddBanner(AdRect rect, std::string label) {
  EnsurePresenter();
  return overlay_.AddBanner(rect, std::move(label));
}

// The overlay is drawn by a component's immediate-mode pass, on an object of
// its own that outlives scene changes.
void SdkServices::EnsurePresenter() {
  // The Ref reads empty before first use and once the object is gone, and in both cases a
  // presenter is made.
  if (presenter_) return;
  SceneObject& object = world_.CreateObject("AdOverlay");
  world_.KeepAcrossLoads(object);
  object.AddComponent<AdOverlayPresenter>();
  presenter_ = object;
}

AdMobRewardBasedVideoAd& SdkServices::AdMobRewardedVideo() {
  if (!admobRewarded_) admobRewarded_ = std::make_unique<AdMobRewardBasedVideoAd>(*this);
  return *admobRewarded_;
}

EngineAds& SdkServices::GetEngineAds() {
  if (!engineAds_) engineAds_ = std::make_unique<EngineAds>(*this);
  return *engineAds_;
}

AppLovin& SdkServices::GetAppLovin() {
  if (!appLovin_) appLovin_ = std::make_unique<AppLovin>(*this);
  return *appLovin_;
}

AnalyticsService& SdkServices::Analytics() {
  if (!analytics_) {
    // The folder is resolved at first use, not when the settings were given, so an app data folder
    // chosen in between still counts.
    const std::filesystem::path folder = settings_.dataFolder.empty() ? AppDataFolder::Current() : settings_.dataFolder;
    analytics_ = std::make_unique<AnalyticsService>(*this, settings_.analytics, folder);
  }
  return *analytics_;
}

nlohmann::json SdkServices::Dump() const {
  // The recorder's dump is the base; the keys set below replace recorded values of the same name.
  nlohmann::json dump = recorder_.Dump();
  dump["timing"] = settings_.timing == SdkTiming::Simulated ? "simulated" : "realtime";
  dump["adOnScreen"] = overlay_.Showing();
  nlohmann::json links = nlohmann::json::array();
  // nlohmann::json throws by default when it serialises invalid UTF-8, so links are escaped first.
  // The limit is above the usual 256 bytes to keep long links whole.
  for (const std::string& link : links_.RecordedLinks()) links.push_back(PrintableText(link, 2048));
  dump["linksOpened"] = links;
  const App& app = App::Of(world_);
  dump["app"] = {{"packageId", PrintableText(app.PackageId())},
                 {"quitRequested", app.QuitRequested()},
                 {"orientation", ScreenOrientationName(app.Orientation())}};
  return dump;
}

void SdkServices::OnPhase(FramePhase phase, World& world) {
  if (phase == FramePhase::PollInput) {
    // Set before the frame's later phases, so SDK calls made in them see this frame's time. In
    // realtime the stored value is not read.
    clock_->SetSimulatedNow(world.time.realtimeSinceStartup);
  } else if (phase == FramePhase::PointerEvents) {
    TakePresses(world);
  } else if (phase == FramePhase::EndOfFrame) {
    clock_->SetSimulatedNow(world.time.realtimeSinceStartup);
    EndOfFrame();
  }
}

// A full-screen ad takes the frame's primary presses (the close button,
// the click-through); the input timeline presses it the same way.
void SdkServices::TakePresses(World& world) {
  const InputSystem* input = world.FindSystem<InputSystem>();
  // The input system is only looked up, not created; without one, or with no ad showing, the
  // presses are left alone.
  if (!input || !overlay_.Showing()) return;
  for (const PointerEvent& event : input->PointerEvents()) {
    if (event.kind == PointerEvent::Kind::Down && event.button == 0) overlay_.Click(event.position);
  }
}

void SdkServices::EndOfFrame() {
  // The overlay goes first, so callbacks it posts while ticking are queued before the threads are
  // asked to run due work.
  overlay_.Tick(clock_->Now());
  for (auto& network : networks_) {
    // On the simulated clock this blocks until the thread has run its due items, so their errors
    // can be logged in the same frame. In realtime it returns at once, and the thread keeps its
    // own time.
    network->Thread().RunDue();
    LogThreadErrors(network->Thread());
  }
  if (analytics_) {
    analytics_->Thread().RunDue();
    LogThreadErrors(analytics_->Thread());
  }
}

void SdkServices::LogThreadErrors(SdkThread& thread) {
  // Taking the errors empties the thread's list, so each is logged once, here on the main thread.
  for (const std::string& error : thread.TakeErrors()) {
    LogError("SDK: a callback on the ", thread.Name(), " thread failed: ", PrintableText(error));
  }
}

}  // namespace prowl
