// What the SDK stand-ins cost the game: a frame while the four ad networks
// and the analytics service are idle or answering, and one durable
// analytics event.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/sdk/AdMobInterstitialAd.h"
#include "platform/sdk/AnalyticsService.h"
#include "platform/sdk/AppLovin.h"
#include "platform/sdk/EngineAds.h"

namespace prowl {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// Every network in use, nothing due: the frame's SDK work.
void BM_IdleFrameWithEveryNetwork(benchmark::State& state) {
  LogSettings::SetQuiet(true);
  World world;
  SdkServices& sdk = SdkServices::Of(world);
  SdkSettings settings;
  settings.dataFolder.clear();
  sdk.Configure(settings);
  AdMobInterstitialAd ad(sdk, "unit");
  sdk.GetEngineAds();
  sdk.GetAppLovin();
  for (const char* key : {"admob", "audience", "engineads", "applovin"}) sdk.Network(key);
  for (auto _ : state) world.Step(kFrame);
}
BENCHMARK(BM_IdleFrameWithEveryNetwork);

// A load asked for and answered (through the network thread) every frame.
void BM_LoadAnsweredEachFrame(benchmark::State& state) {
  LogSettings::SetQuiet(true);
  World world;
  SdkServices& sdk = SdkServices::Of(world);
  SdkSettings settings;
  settings.ads.networks.at("admob").loadLatency = 0.0;
  sdk.Configure(settings);
  AdMobInterstitialAd ad(sdk, "unit");
  int loaded = 0;
  ad.OnAdLoaded.Subscribe(sdk.HandOff().Wrap<>([&loaded] { ++loaded; }));
  for (auto _ : state) {
    ad.LoadAd({});
    world.Step(kFrame);
  }
  benchmark::DoNotOptimize(loaded);
}
BENCHMARK(BM_LoadAnsweredEachFrame);

// One analytics event committed to the queue file.
void BM_AnalyticsEvent(benchmark::State& state) {
  LogSettings::SetQuiet(true);
  std::string pattern = (std::filesystem::temp_directory_path() / "prowl-sdk-bench-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) {
    state.SkipWithError("no temporary folder");
    return;
  }
  {
    World world;
    SdkServices& sdk = SdkServices::Of(world);
    SdkSettings settings;
    settings.dataFolder = pattern;
    sdk.Configure(settings);
    AnalyticsService& analytics = sdk.Analytics();
    std::int64_t score = 0;
    for (auto _ : state) {
      analytics.LogEvent("level_success",
                         {{AnalyticsService::kParameterLevelName, std::string("Level1")}, {"Score", ++score}});
    }
  }
  std::filesystem::remove_all(pattern);
}
BENCHMARK(BM_AnalyticsEvent);

}  // namespace
}  // namespace prowl
