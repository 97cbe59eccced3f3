// The render showcase scene (content/scenes/RenderTest.json): draw calls and
// triangles of one frame, the frame's cost headless, and, when a display is
// there (run under `xvfb-run -a -s "-screen 0 1280x720x24"`), the frame time
// in a 1280x720 window against a bare clear-and-swap loop in the same run, at
// each graphics quality level of content/config/render.json (".../medium",
// ".../high"; the plain name is "low").
// Without a display (no DISPLAY) the windowed benchmarks are not registered;
// with one, a window that does not open fails them.

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/World.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Window.h"
#include "platform/scene/Config.h"
#include "platform/scene/SceneManager.h"

namespace prowl {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// The content's configuration (the quality levels among it), shared by every world here.
Config& ContentConfig() {
  static Config config = [] {
    Config loaded;
    std::string error;
    loaded.Load(std::filesystem::path(PROWL_SOURCE_DIR) / "content" / "config", error);
    return loaded;
  }();
  return config;
}

std::unique_ptr<World> LoadShowcase(const char* quality = "low") {
  auto world = std::make_unique<World>(1);
  world->Provide(ContentConfig());
  world->System<RenderSystem>().SetQuality(quality);
  ContentError error;
  if (!SceneManager::Of(*world).LoadNow("RenderTest", error)) return nullptr;
  world->Step(kFrame);  // props scattered, first frame built
  return world;
}

void ReportFrame(benchmark::State& state, const World& world) {
  const FrameStats& stats = world.FindSystem<RenderSystem>()->LastFrameStats();
  state.counters["drawCalls"] = stats.drawCalls;
  state.counters["triangles"] = static_cast<double>(stats.triangles);
  state.counters["passes"] = stats.passes;
  state.counters["instances"] = stats.instances;
}

void BM_ShowcaseFrameHeadless(benchmark::State& state) {
  std::unique_ptr<World> world = LoadShowcase();
  if (!world) {
    state.SkipWithError("the RenderTest scene does not load");
    return;
  }
  for (auto _ : state) world->Step(kFrame);
  ReportFrame(state, *world);
}
BENCHMARK(BM_ShowcaseFrameHeadless)->Unit(benchmark::kMillisecond);

// One window for the windowed benchmarks, opened on first use.
Window* SharedWindow() {
  static std::unique_ptr<Window> window = [] {
    WindowSettings settings;
    settings.vsync = false;  // measure the work, not the display's refresh
    std::string error;
    return Window::Open(settings, error);
  }();
  return window.get();
}

void BM_ClearAndSwap1280x720(benchmark::State& state) {
  Window* window = SharedWindow();
  if (!window) {
    state.SkipWithError("the window does not open");
    return;
  }
  for (auto _ : state) {
    glClearColor(0.2f, 0.3f, 0.4f, 1.f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    window->Present();
    glFinish();
  }
}

void BM_ShowcaseFrameWindow1280x720(benchmark::State& state, const char* quality) {
  Window* window = SharedWindow();
  if (!window) {
    state.SkipWithError("the window does not open");
    return;
  }
  std::unique_ptr<World> world = LoadShowcase(quality);
  if (!world) {
    state.SkipWithError("the RenderTest scene does not load");
    return;
  }
  for (auto _ : state) {
    window->PumpEvents();
    world->Step(kFrame);
    window->RunRenderHooks();
    window->Present();
    glFinish();
  }
  ReportFrame(state, *world);
}
[[maybe_unused]] const bool kWindowBenchmarks = [] {
  if (!std::getenv("DISPLAY")) return false;
  benchmark::RegisterBenchmark("BM_ClearAndSwap1280x720", BM_ClearAndSwap1280x720)
      ->Unit(benchmark::kMillisecond)
      ->MinTime(2.0);
  // "low" keeps the plain name: earlier figures compare with it.
  for (const char* quality : {"low", "medium", "high"}) {
    const std::string name = std::string("BM_ShowcaseFrameWindow1280x720") +
                             (quality == std::string("low") ? "" : std::string("/") + quality);
    benchmark::RegisterBenchmark(name.c_str(), BM_ShowcaseFrameWindow1280x720, quality)
        ->Unit(benchmark::kMillisecond)
        ->MinTime(2.0);
  }
  return true;
}();

}  // namespace
}  // namespace prowl
