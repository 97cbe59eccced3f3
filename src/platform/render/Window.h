#pragma once
// The game window: an SDL2 window with an OpenGL 3.3 core context (or
// OpenGL ES 3.0 where asked: PROWL_GL=es in the environment, or on
// platforms that only have ES), resizable, high-DPI aware, vsync on,
// landscape on platforms with an orientation. F11 or Alt+Enter toggles
// fullscreen; F3 toggles the debug view of the world's RenderSystem.
//
// Seams for the other subsystems (input, the interface):
//  - event listeners get every SDL event PumpEvents polls, before the frame
//    (the window handles quit, resizing and its own keys after them);
//  - render hooks run after the world's 3D pass and before the picture is
//    shown (the interface draws there), in the order they were added.
// The frame loop: PumpEvents, step the world (its Render phase draws the 3D
// pass through the GL renderer), RunRenderHooks, optionally ReadPixels for a
// screenshot, Present.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

union SDL_Event;
struct SDL_Window;

namespace prowl {

class GlRenderer;

class WindowEventListener {
 public:
  virtual ~WindowEventListener() = default;
  virtual void OnWindowEvent(const SDL_Event& event) = 0;
};

struct WindowSettings {
  std::string title = "Prowl";
  int width = 1280;  // (window points)
  int height = 720;
  bool fullscreen = false;
  bool vsync = true;
};

class Window {
 public:
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Opens the window and makes the GL renderer the active backend; null with
  // a reason (no display, no GL 3.3 / ES 3.0) when it cannot.
  static std::unique_ptr<Window> Open(const WindowSettings& settings, std::string& error);
  // The open window, or null (headless).
  static Window* Current();

  // Polls every pending event. False once the window was asked to close.
  bool PumpEvents();
  bool CloseRequested() const { return closeRequested_; }
  void RunRenderHooks();
  void Present();

  void AddEventListener(WindowEventListener& listener);
  void RemoveEventListener(WindowEventListener& listener);
  int AddRenderHook(std::function<void()> hook);
  void RemoveRenderHook(int id);
  // Called with each F3 press (the app points it at the world's debug view).
  void SetDebugToggle(std::function<void()> toggle) { debugToggle_ = std::move(toggle); }

  void SetFullscreen(bool fullscreen);
  bool Fullscreen() const { return fullscreen_; }
  // Asks for presenting in step with the display (or not); Vsync() tells
  // what was granted.
  void SetVsync(bool vsync);
  // The player's stored choices the window opens with (int 0/1; the settings
  // panel writes them).
  static constexpr const char* kFullscreenPref = "settings.fullscreen";
  static constexpr const char* kVsyncPref = "settings.vsync";
  // Drawable size in device pixels (what the screen's picture has).
  int PixelWidth() const;
  int PixelHeight() const;
  // The picture drawn so far this frame (before Present), RGBA rows from the top.
  std::vector<uint8_t> ReadPixels(int& width, int& height) const;

  SDL_Window* NativeWindow() const { return window_; }
  void* GlContext() const { return context_; }
  bool IsGles() const { return gles_; }
  // Presenting waits for the display's refresh (asked for and granted).
  bool Vsync() const { return vsync_; }
  // "#version 330 core" or "#version 300 es": shaders are written for both.
  const char* GlslVersion() const;
  GlRenderer& Renderer() { return *renderer_; }

 private:
  Window() = default;
  void UpdateDrawableSize();
  bool HandleOwnKeys(const SDL_Event& event);

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool gles_ = false;
  bool fullscreen_ = false;
  bool vsync_ = false;
  bool closeRequested_ = false;
  std::unique_ptr<GlRenderer> renderer_;
  std::vector<WindowEventListener*> listeners_;
  std::vector<std::pair<int, std::function<void()>>> hooks_;
  int nextHookId_ = 1;
  std::function<void()> debugToggle_;
};

}  // namespace prowl
