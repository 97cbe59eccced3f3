#include "app/WindowMain.h"

#include <SDL2/SDL_events.h>

#include <chrono>
#include <fstream>
#include <limits>
#include <ostream>
#include <thread>

#include "app/ColliderDebugView.h"
#include "app/Runner.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "platform/input/SdlInputFeed.h"
#include "platform/net/Picture.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Window.h"
#include "platform/ui/UiRenderer.h"
#include "platform/ui/UiSystem.h"

namespace prowl {

namespace {

// Devices of the window go to the world's input layer.
class InputListener final : public WindowEventListener {
 public:
  InputListener(SdlInputFeed& feed, InputSystem& input) : feed_(feed), input_(input) {}
  void OnWindowEvent(const SDL_Event& event) override { feed_.Feed(event, input_); }

 private:
  SdlInputFeed& feed_;
  InputSystem& input_;
};

bool SaveScreenshot(const Window& window, const std::filesystem::path& file, std::string& error) {
  Picture picture;
  picture.rgba = window.ReadPixels(picture.width, picture.height);
  const std::vector<unsigned char> png = EncodePng(picture);
  if (png.empty()) {
    error = "the frame could not be encoded";
    return false;
  }
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  if (!out) {
    error = "cannot write " + file.string();
    return false;
  }
  return true;
}

}  // namespace

int RunWindowed(RunOptions options, std::ostream& out, std::ostream& err) {
  const bool screenshot = !options.screenshot.empty();
  // Without a length or a screenshot to take, play until the window closes.
  if (!options.frames && !options.seconds && !screenshot) options.frames = std::numeric_limits<std::int64_t>::max();

  std::string error;
  WindowSettings settings;
  settings.width = options.windowWidth;
  settings.height = options.windowHeight;
  std::unique_ptr<Window> window = Window::Open(settings, error);
  if (!window) {
    err << "prowl: " << error << "; run with --headless to play without a window\n";
    return kNoWindow;
  }
  // Sounds go to the sound card (the null device when none opens).
  AudioSystem::SetDefaultOutput(AudioOutput::Device);
  Runner runner(options, out, err);
  if (const int status = runner.Start(); status != Runner::kOk) return status;
  World& world = runner.GetWorld();
  RenderSystem& render = world.System<RenderSystem>();
  AddColliderDebugView(world);
  window->SetDebugToggle([&render] { render.SetDebugView(!render.DebugViewEnabled()); });
  InputSystem& input = world.System<InputSystem>();
  SdlInputFeed feed;
  InputListener listener(feed, input);
  window->AddEventListener(listener);
  // Widgets and immediate-mode windows go over the 3D pass.
  UiSystem& ui = world.System<UiSystem>();
  UiRenderer interfaceRenderer(window->GlslVersion());
  const int interfaceHook = window->AddRenderHook([&] { interfaceRenderer.Render(ui.DrawList()); });

  // A real-time run's frame lasts from the start of the one before to its own
  // start; the first has the nominal length.
  using Clock = std::chrono::steady_clock;
  constexpr auto kShortestFrame = std::chrono::microseconds(1'000'000 / 240);
  Clock::time_point lastStart = Clock::now();
  double frameSeconds = options.dt;
  bool more = true;
  while (more && window->PumpEvents()) {
    if (!runner.FixedFrames() && runner.FramesRun() > 0) {
      const Clock::time_point start = Clock::now();
      frameSeconds = std::chrono::duration<double>(start - lastStart).count();
      lastStart = start;
    }
    more = runner.StepFrame(frameSeconds);
    window->RunRenderHooks();
    if (!more && screenshot && runner.Completed() && !SaveScreenshot(*window, options.screenshot, error)) {
      err << "prowl: --screenshot: " << error << "\n";
      return Runner::kBadArgument;
    }
    window->Present();
    feed.ApplyCursor(input);
    // Without vsync a real-time run would draw as fast as it can; a frame
    // takes at least 1/240 s.
    if (!runner.FixedFrames() && !window->Vsync()) std::this_thread::sleep_until(lastStart + kShortestFrame);
  }
  window->RemoveRenderHook(interfaceHook);
  window->RemoveEventListener(listener);
  return runner.Finish();
}

}  // namespace prowl
