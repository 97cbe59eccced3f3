/*
 * Opens the game's SDL window with its OpenGL context and renderer, and handles its events, render
 * hooks and presentation. One window can be open at a time: Open records it in a shared pointer
 * once everything has worked, and the destructor clears that again. The drawable size is passed on
 * to Screen when the window opens, after each round of events and on a fullscreen switch.
 */
#include "platform/render/Window.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/render/GlRenderer.h"

namespace prowl {

namespace {
// Returned by reference so that Open and the destructor can assign it. It does not own the window;
// the caller of Open does.
Window*& CurrentWindow() {
  static Window* current = nullptr;
  return current;
}

bool WantsGles() {
  const char* choice = std::getenv("PROWL_GL");
  return choice && std::strcmp(choice, "es") == 0;
}

// One mask for both starting and quitting, because SDL counts the uses of each subsystem and the
// two must balance.
constexpr Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER;
}  // namespace

std::unique_ptr<Window> Window::Open(const WindowSettings& settings, std::string& error) {
  if (CurrentWindow()) {
    error = "a window is already open";
    return nullptr;
  }
  // Phones hold the game sideways; desktop systems ignore the hint.
  SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
  if (SDL_InitSubSystem(kSubsystems) != 0) {
    error = std::string("no display available (") + SDL_GetError() + ")";
    return nullptr;
  }
  // Created only after the subsystems have started, since the destructor quits them. From here on,
  // an early return destroys the half-built window, and the destructor skips whatever is still
  // null. Each error text is copied from SDL before that cleanup runs.
  std::unique_ptr<Window> window(new Window());
  window->gles_ = WantsGles();
  // SDL reads these attributes when it creates the window and the context, so they have to be set
  // before both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                      window->gles_ ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, window->gles_ ? 0 : 3);
  if (!window->gles_) SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window->window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     std::max(settings.width, 1), std::max(settings.height, 1), flags);
  if (!window->window_) {
    error = std::string("cannot open a window (") + SDL_GetError() + ")";
    return nullptr;
  }
  window->fullscreen_ = settings.fullscreen;
  window->context_ = SDL_GL_CreateContext(window->window_);
  if (!window->context_) {
    error = std::string("no OpenGL ") + (window->gles_ ? "ES 3.0" : "3.3 core") + " context (" + SDL_GetError() + ")";
    return nullptr;
  }
  // The swap interval and the renderer's setup both act on the current context, so this comes
  // before them.
  SDL_GL_MakeCurrent(window->window_, window->context_);
  if (settings.vsync) {
    // A refused vsync is logged and the window opens all the same.
    window->vsync_ = SDL_GL_SetSwapInterval(1) == 0;
    if (!window->vsync_) Log("Window: vsync unavailable (", SDL_GetError(), ")");
  }

  window->renderer_ = std::make_unique<GlRenderer>();
  if (!window->renderer_->Init(window->GlslVersion(), window->gles_, error)) return nullptr;
  // Reached only when every step has worked, so Current() does not return a half-built window.
  CurrentWindow() = window.get();
  RenderBackend::SetActive(window->renderer_.get());
  window->UpdateDrawableSize();
  Log("Window: ", window->PixelWidth(), "x", window->PixelHeight(), " pixels, ",
      reinterpret_cast<const char*>(glGetString(GL_VERSION)), " on ",
      reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
  return window;
}

Window::~Window() {
  // A window that failed inside Open was not recorded, and must leave the active backend alone.
  if (CurrentWindow() == this) {
    CurrentWindow() = nullptr;
    RenderBackend::SetActive(nullptr);
  }
  renderer_.reset();  // its GL objects go while the context is still current
  if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(kSubsystems);
}

Window* Window::Current() { return CurrentWindow(); }

const char* Window::GlslVersion() const { return gles_ ? "#version 300 es\n" : "#version 330 core\n"; }

int Window::PixelWidth() const {
  int width = 0, height = 0;
  SDL_GL_GetDrawableSize(window_, &width, &height);
  return width;
}

int Window::PixelHeight() const {
  int width = 0, height = 0;
  SDL_GL_GetDrawableSize(window_, &width, &height);
  return height;
}

void Window::UpdateDrawableSize() {
  int width = 0, height = 0;
  SDL_GL_GetDrawableSize(window_, &width, &height);
  // A minimised window has no area; keep the last size so projections stay sane.
  if (width > 0 && height > 0 && (width != Screen::PixelWidth() || height != Screen::PixelHeight())) {
    Screen::SetPixelSize(width, height);
  }
}

bool Window::HandleOwnKeys(const SDL_Event& event) {
  // Key repeats are skipped so that holding F11 switches once instead of flickering.
  if (event.type != SDL_KEYDOWN || event.key.repeat) return false;
  const SDL_Keycode key = event.key.keysym.sym;
  const bool altEnter = (key == SDLK_RETURN || key == SDLK_KP_ENTER) && (event.key.keysym.mod & KMOD_ALT);
  if (key == SDLK_F11 || altEnter) {
    SetFullscreen(!fullscreen_);
    return true;
  }
  if (key == SDLK_F3 && debugToggle_) {
    debugToggle_();
    return true;
  }
  return false;
}

bool Window::PumpEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    // Listeners may add or remove listeners while handling an event, so the loop walks a copy. One
    // removed during an event can still be called for that event and must stay alive until the
    // loop ends.
    const std::vector<WindowEventListener*> listeners = listeners_;
    for (WindowEventListener* listener : listeners) listener->OnWindowEvent(event);
    HandleOwnKeys(event);
    // Nothing sets this back, so after a close request every later PumpEvents returns false as
    // well.
    if (event.type == SDL_QUIT) closeRequested_ = true;
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE) closeRequested_ = true;
  }
  // Once after all events, so many resize events in one frame cost a single update.
  UpdateDrawableSize();
  return !closeRequested_;
}

void Window::RunRenderHooks() {
  // A copy, so a hook may add or remove hooks, even itself, while it runs; changes count from the
  // next call.
  const auto hooks = hooks_;
  for (const auto& [id, hook] : hooks) hook();
}

void Window::Present() { SDL_GL_SwapWindow(window_); }

void Window::AddEventListener(WindowEventListener& listener) {
  // Adding a listener twice has no effect, so one removal is enough.
  if (std::find(listeners_.begin(), listeners_.end(), &listener) == listeners_.end()) listeners_.push_back(&listener);
}

void Window::RemoveEventListener(WindowEventListener& listener) {
  listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), &listener), listeners_.end());
}

int Window::AddRenderHook(std::function<void()> hook) {
  // Ids count up from 1 and are not reused, so an old id cannot remove a newer hook.
  hooks_.emplace_back(nextHookId_, std::move(hook));
  return nextHookId_++;
}

void Window::RemoveRenderHook(int id) {
  std::erase_if(hooks_, [id](const auto& entry) { return entry.first == id; });
}

void Window::SetVsync(bool vsync) {
  if (SDL_GL_SetSwapInterval(vsync ? 1 : 0) != 0) {
    Log("Window: vsync ", vsync ? "unavailable" : "cannot be switched off", " (", SDL_GetError(), ")");
    vsync_ = false;
    return;
  }
  vsync_ = vsync;
}

void Window::SetFullscreen(bool fullscreen) {
  // The desktop kind of fullscreen keeps the display's resolution instead of changing its mode.
  if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    Log("Window: fullscreen unavailable (", SDL_GetError(), ")");
    return;
  }
  // Changed only once SDL has agreed, so after a failure the next F11 tries the same switch again.
  fullscreen_ = fullscreen;
  UpdateDrawableSize();
}

std::vector<uint8_t> Window::ReadPixels(int& width, int& height) const {
  width = PixelWidth();
  height = PixelHeight();
  std::vector<uint8_t> bottomUp(static_cast<size_t>(width) * height * 4);
  // Framebuffer 0 is the window itself; a render target may still be bound from drawing. The
  // binding and the pack alignment are not restored afterwards.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  std::vector<uint8_t> topDown(bottomUp.size());
  const size_t row = static_cast<size_t>(width) * 4;
  // OpenGL returns the bottom row first, so the rows are copied in reverse: at height 720, row 0
  // comes from row 719.
  for (int y = 0; y < height; ++y) {
    std::memcpy(&topDown[static_cast<size_t>(y) * row], &bottomUp[static_cast<size_t>(height - 1 - y) * row], row);
  }
  return topDown;
}

}  // namespace prowl
