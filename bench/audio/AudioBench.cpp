// Cost of synthesising the content's sound effects (done once per clip, on
// first use) and of the audio system's per-frame work with many sources
// playing into the null device.

#include <benchmark/benchmark.h>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/scene/AssetRegistry.h"

namespace prowl {
namespace {

void BM_RenderContentEffects(benchmark::State& state) {
  LogSettings::SetQuiet(true);
  AssetRegistry registry(std::filesystem::path(PROWL_SOURCE_DIR) / "content");
  const std::vector<std::string> names = registry.Names(AudioClip::kKind);
  size_t samples = 0;
  for (auto _ : state) {
    registry.ClearCache();
    for (const std::string& name : names) {
      std::string error;
      auto clip = registry.Load<AudioClip>(name, error);
      samples += clip ? clip->SampleCount() : 0;
    }
  }
  state.counters["effects"] = static_cast<double>(names.size());
  state.counters["samples/s"] = benchmark::Counter(static_cast<double>(samples), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RenderContentEffects)->Unit(benchmark::kMillisecond);

// One frame with N positional sources, each with its clip and a one-shot.
void BM_FrameWithPlayingSources(benchmark::State& state) {
  LogSettings::SetQuiet(true);
  World world;
  world.CreateObject("Camera").AddComponent<AudioListener>();
  auto clip = std::make_shared<AudioClip>();
  clip->samples.assign(22050, 0.1f);
  const int count = static_cast<int>(state.range(0));
  std::vector<AudioSource*> sources;
  for (int i = 0; i < count; ++i) {
    SceneObject& object = world.CreateObject("Speaker");
    object.GetTransform().SetPosition({static_cast<float>(i), 0.0f, 3.0f});
    auto& source = object.AddComponent<AudioSource>();
    source.clip = clip;
    source.loop = true;
    source.spatialBlend = 1.0f;
    source.Play();
    sources.push_back(&source);
  }
  for (auto _ : state) {
    for (AudioSource* source : sources) {
      if (source->OneShotsPlaying() == 0) source->PlayOneShot(clip, 0.5f);
    }
    world.Step(1.0 / 60.0);
  }
}
BENCHMARK(BM_FrameWithPlayingSources)->Arg(60)->Arg(300)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace prowl
