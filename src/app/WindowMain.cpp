#include "app/WindowMain.h"

#include <SDL2/SDL.h>

#include <chrono>
#include <fstream>
#include <limits>
#include <ostream>
#include <thread>

#include "app/ColliderDebugView.h"
#include "app/DesktopOverlay.h"
#include "app/Runner.h"
#include "app/ScreenshotFile.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "platform/input/SdlInputFeed.h"
#include "platform/prefs/AppDataFolder.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Texture.h"
#include "platform/render/Window.h"
#include "platform/scene/AssetRegistry.h"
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

// The desk's own keys, read from the keyboard itself (a timeline presses
// them too): F3 the frame-time overlay, Shift+F3 the collider view, F12 a
// screenshot. The game reads none of them.
struct DeskKeys {
  explicit DeskKeys(const InputSystem& input) : screenshot(input.RawKey(KeyCode::F12).down) {
    const bool shift = input.RawKey(KeyCode::LeftShift).held || input.RawKey(KeyCode::RightShift).held;
    const bool f3 = input.RawKey(KeyCode::F3).down;
    frameTimes = f3 && !shift;
    colliderView = f3 && shift;
  }
  bool screenshot;
  bool frameTimes = false;
  bool colliderView = false;
};

// F12: the frame as drawn, into the data folder's screenshots/ folder.
void SaveDeskScreenshot(const Window& window, DesktopOverlay& overlay, double now) {
  const std::filesystem::path folder = AppDataFolder::Current() / "screenshots";
  std::string error;
  if (!AppDataFolder::Ensure(folder)) {
    overlay.ShowNote("Screenshot not saved: cannot make " + folder.string(), now);
    return;
  }
  const std::filesystem::path file = ScreenshotPath(folder, std::time(nullptr));
  if (!SaveScreenshot(window, file, error)) {
    Log("Screenshot: ", error);
    overlay.ShowNote("Screenshot not saved: " + error, now);
    return;
  }
  Log("Screenshot: saved ", file.string());
  overlay.ShowNote("Screenshot saved: " + file.filename().string(), now);
}

// Fullscreen and vsync as the player left them in the settings.
void ApplyStoredWindowChoices(Window& window, const Prefs& prefs) {
  const bool fullscreen = prefs.GetInt(Window::kFullscreenPref, 0) != 0;
  if (fullscreen != window.Fullscreen()) window.SetFullscreen(fullscreen);
  if (prefs.GetInt(Window::kVsyncPref, 1) == 0) window.SetVsync(false);
}

// The window's icon is the content's "AppIcon" texture.
void SetWindowIcon(Window& window, AssetRegistry& assets) {
  const std::shared_ptr<Texture> icon = assets.Get<Texture>("AppIcon");
  if (!icon || icon->Pixels().empty()) return;
  std::vector<uint8_t> pixels = icon->Pixels();
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), icon->Width(), icon->Height(), 32,
                                                            icon->Width() * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return;
  SDL_SetWindowIcon(window.NativeWindow(), surface);
  SDL_FreeSurface(surface);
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
  // A screenshot run keeps the window it asked for.
  if (!screenshot) ApplyStoredWindowChoices(*window, Prefs::Of(world));
  RenderSystem& render = world.System<RenderSystem>();
  AddColliderDebugView(world);
  auto overlayOwned = std::make_unique<DesktopOverlay>();
  DesktopOverlay& overlay = *overlayOwned;
  world.AddSystem(typeid(DesktopOverlay), std::move(overlayOwned));
  SetWindowIcon(*window, AssetRegistry::Of(world));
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
    const Clock::time_point workStart = Clock::now();
    more = runner.StepFrame(frameSeconds);
    window->RunRenderHooks();
    const DeskKeys keys(input);
    if (keys.frameTimes) overlay.ToggleFrameTimes();
    if (keys.colliderView) render.SetDebugView(!render.DebugViewEnabled());
    if (keys.screenshot) SaveDeskScreenshot(*window, overlay, world.time.realtimeSinceStartup);
    overlay.AddFrame(frameSeconds, std::chrono::duration<double>(Clock::now() - workStart).count());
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
