#include "backend/sdl/SdlDisplay.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <utility>

#include "app/AppDefs.h"
#include "app/Application.h"
#include "app/Message.h"
#include "app/QuitSignals.h"
#include "backend/sdl/X11ErrorHandlers.h"
#include "backend/sdl/X11WindowHints.h"
#include "interface/Bitmap.h"
#include "interface/InterfaceDefs.h"
#include "surface/Framebuffer.h"
#include "surface/InputChannel.h"

namespace zolt {

namespace {

// Main thread. A normal window that comes to the top (shown, activated, handed
// the keyboard back) covers the windows that belong above it; without a window
// manager nobody else puts them back.
void KeepTiedWindowsAbove() {
  if (auto* display = dynamic_cast<SdlDisplay*>(InstalledEventPump())) display->RaiseTiedWindows();
}

}  // namespace

// One native window. Native handles: main thread only. Pixels: under the mutex.
struct SdlWindowState {
  SDL_Window* window = nullptr;
  uint32 id = 0;
  bool floating = false;       // a utility window that stays above the main window
  bool modal = false;          // a dialog that stays above the main window (and the floating ones)
  bool menu = false;           // a borderless pop-up that takes the keyboard while it shows
  bool may_be_main = false;    // a normal window: the first one open is the main window
  uint32 focus_came_from = 0;  // the window that had the keyboard when this one showed
  std::shared_ptr<InputChannel> input;

  std::mutex mutex;
  std::vector<uint32> pixels;      // guarded by mutex: the newest frame
  int pixels_w = 0, pixels_h = 0;  // guarded by mutex
  bool present_pending = false;    // guarded by mutex

  // The window's own surface is SDL's framebuffer of it (shared memory on X11);
  // SDL remakes it after a resize, and what the frame does not cover stays grey.
  void Present() {
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (surface == nullptr) return;
    {
      std::lock_guard lock(mutex);
      present_pending = false;
      const int w = std::min(pixels_w, surface->w), h = std::min(pixels_h, surface->h);
      if (w > 0 && h > 0) {
        SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_ARGB8888, pixels.data(), pixels_w * 4, surface->format->format,
                          surface->pixels, surface->pitch);
      }
      const Uint32 grey = SDL_MapRGB(surface->format, 216, 216, 216);
      const SDL_Rect right{w, 0, surface->w - w, surface->h};
      const SDL_Rect below{0, h, w, surface->h - h};
      if (right.w > 0) SDL_FillRect(surface, &right, grey);
      if (below.h > 0) SDL_FillRect(surface, &below, grey);
    }
    SDL_UpdateWindowSurface(window);
  }

  void NoteFocusOwner() {
    SDL_Window* owner = SDL_GetKeyboardFocus();
    focus_came_from = owner != nullptr && owner != window ? SDL_GetWindowID(owner) : 0;
  }

  // Without a window manager nobody hands the keyboard on when the window
  // holding it goes (a menu closing), so it goes back where it came from.
  void ReturnFocus() {
    const uint32 to = std::exchange(focus_came_from, 0);
    if (window == nullptr || to == 0 || SDL_GetKeyboardFocus() != window) return;
    SDL_Window* back = SDL_GetWindowFromID(to);
    if (back == nullptr || (SDL_GetWindowFlags(back) & SDL_WINDOW_SHOWN) == 0) return;
    SDL_RaiseWindow(back);
    (void)SDL_SetWindowInputFocus(back);
    KeepTiedWindowsAbove();
  }

  void Destroy() {
    ReturnFocus();
    if (window != nullptr) SDL_DestroyWindow(window);
    window = nullptr;
  }
};

namespace {

int PixelSize(float extent) { return std::max(1, int(extent + 1.5f)); }

bool IsFloatingFeel(window_feel feel) {
  return feel == B_FLOATING_APP_WINDOW_FEEL || feel == B_FLOATING_SUBSET_WINDOW_FEEL ||
         feel == B_FLOATING_ALL_WINDOW_FEEL;
}

bool IsModalFeel(window_feel feel) {
  return feel == B_MODAL_APP_WINDOW_FEEL || feel == B_MODAL_SUBSET_WINDOW_FEEL || feel == B_MODAL_ALL_WINDOW_FEEL;
}

// SDL's drivers that show nothing; it falls back to them when no display answers.
bool ShowsNothing(const char* driver) {
  return std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0 ||
         std::strcmp(driver, "evdev") == 0;
}

// Drivers with a framebuffer of their own; SDL would otherwise copy through a GL renderer.
bool HasNativeFramebuffer(const char* driver) { return std::strcmp(driver, "x11") == 0 || ShowsNothing(driver); }

// Main thread. The driver the user named, else the first that reaches a real display.
bool StartVideo(std::string* reason) {
  const char* named = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  if (named != nullptr && *named != '\0') {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      *reason = SDL_GetError();
      return false;
    }
  } else {
    bool started = false;
    for (int i = 0; i < SDL_GetNumVideoDrivers() && !started; i++) {
      const char* driver = SDL_GetVideoDriver(i);
      if (driver == nullptr || ShowsNothing(driver)) continue;
      SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);
      started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
      if (!started) *reason += (reason->empty() ? "" : "; ") + std::string(SDL_GetError());
      SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    }
    if (!started) {
      if (reason->empty()) *reason = "no video driver";
      return false;
    }
  }
  if (HasNativeFramebuffer(SDL_GetCurrentVideoDriver())) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  return true;
}

uint32 Modifiers() {
  const SDL_Keymod m = SDL_GetModState();
  uint32 out = 0;
  if ((m & KMOD_LSHIFT) != 0) out |= B_SHIFT_KEY | B_LEFT_SHIFT_KEY;
  if ((m & KMOD_RSHIFT) != 0) out |= B_SHIFT_KEY | B_RIGHT_SHIFT_KEY;
  // Ctrl is the shortcut key on these desktops.
  if ((m & KMOD_LCTRL) != 0) out |= B_COMMAND_KEY | B_CONTROL_KEY | B_LEFT_COMMAND_KEY | B_LEFT_CONTROL_KEY;
  if ((m & KMOD_RCTRL) != 0) out |= B_COMMAND_KEY | B_CONTROL_KEY | B_RIGHT_COMMAND_KEY | B_RIGHT_CONTROL_KEY;
  if ((m & KMOD_LALT) != 0) out |= B_OPTION_KEY | B_LEFT_OPTION_KEY;
  if ((m & KMOD_RALT) != 0) out |= B_OPTION_KEY | B_RIGHT_OPTION_KEY;
  if ((m & KMOD_CAPS) != 0) out |= B_CAPS_LOCK;
  if ((m & KMOD_NUM) != 0) out |= B_NUM_LOCK;
  return out;
}

uint32 ButtonBit(uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT: return B_PRIMARY_MOUSE_BUTTON;
    case SDL_BUTTON_RIGHT: return B_SECONDARY_MOUSE_BUTTON;
    case SDL_BUTTON_MIDDLE: return B_TERTIARY_MOUSE_BUTTON;
    default: return 0;
  }
}

// The bytes of keys that produce no text input.
std::string SpecialKeyBytes(SDL_Keycode sym) {
  switch (sym) {
    case SDLK_BACKSPACE: return std::string(1, char(B_BACKSPACE));
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return std::string(1, char(B_ENTER));
    case SDLK_TAB: return std::string(1, char(B_TAB));
    case SDLK_ESCAPE: return std::string(1, char(B_ESCAPE));
    case SDLK_LEFT: return std::string(1, char(B_LEFT_ARROW));
    case SDLK_RIGHT: return std::string(1, char(B_RIGHT_ARROW));
    case SDLK_UP: return std::string(1, char(B_UP_ARROW));
    case SDLK_DOWN: return std::string(1, char(B_DOWN_ARROW));
    case SDLK_INSERT: return std::string(1, char(B_INSERT));
    case SDLK_DELETE: return std::string(1, char(B_DELETE));
    case SDLK_HOME: return std::string(1, char(B_HOME));
    case SDLK_END: return std::string(1, char(B_END));
    case SDLK_PAGEUP: return std::string(1, char(B_PAGE_UP));
    case SDLK_PAGEDOWN: return std::string(1, char(B_PAGE_DOWN));
    default: return {};
  }
}

BRect FrameOf(SDL_Window* window) {
  int x = 0, y = 0, w = 0, h = 0;
  SDL_GetWindowPosition(window, &x, &y);
  SDL_GetWindowSize(window, &w, &h);
  return BRect(float(x), float(y), float(x + w - 1), float(y + h - 1));
}

// The window thread's handle on one native window: every call is queued for the
// main thread and returns at once. Shares the window's state with the display;
// its destruction queues the closing of the native window.
class SdlSurface : public Surface {
 public:
  explicit SdlSurface(std::shared_ptr<SdlWindowState> state) : state_(std::move(state)) {}

  // The display may be gone by then: it only knows the state weakly.
  ~SdlSurface() override {
    PostToMainThread([state = state_] { state->Destroy(); });
  }

  void Show() override {
    OnMain([](SdlWindowState& s) {
      s.NoteFocusOwner();
      if (s.floating) {
        ShowWithoutTakingFocus(s.window);
      } else {
        SDL_ShowWindow(s.window);
        // A window manager gives no keyboard to a pop-up it does not manage.
        if (s.menu) (void)SDL_SetWindowInputFocus(s.window);
        if (s.may_be_main) KeepTiedWindowsAbove();
      }
      s.Present();
    });
  }
  void Hide() override {
    OnMain([](SdlWindowState& s) {
      s.ReturnFocus();
      SDL_HideWindow(s.window);
    });
  }
  void SetFrame(BRect f) override {
    OnMain([f](SdlWindowState& s) {
      SDL_SetWindowPosition(s.window, int(f.left), int(f.top));
      SDL_SetWindowSize(s.window, PixelSize(f.Width()), PixelSize(f.Height()));
    });
  }
  void SetTitle(const std::string& title) override {
    OnMain([title](SdlWindowState& s) { SDL_SetWindowTitle(s.window, title.c_str()); });
  }
  void SetSizeLimits(float minW, float maxW, float minH, float maxH) override {
    OnMain([=](SdlWindowState& s) {
      SDL_SetWindowMinimumSize(s.window, PixelSize(minW), PixelSize(minH));
      SDL_SetWindowMaximumSize(s.window, std::min(PixelSize(maxW), 16384), std::min(PixelSize(maxH), 16384));
    });
  }
  void Activate() override {
    OnMain([](SdlWindowState& s) {
      // SDL raises only a window that shows, and a minimised one does not.
      if ((SDL_GetWindowFlags(s.window) & SDL_WINDOW_MINIMIZED) != 0) SDL_RestoreWindow(s.window);
      SDL_RaiseWindow(s.window);
      if (s.may_be_main) KeepTiedWindowsAbove();
    });
  }
  void Minimize(bool minimize) override {
    OnMain([minimize](SdlWindowState& s) {
      if (minimize) {
        SDL_MinimizeWindow(s.window);
      } else {
        SDL_RestoreWindow(s.window);
      }
    });
  }

  void Present(const Framebuffer& frame) override {
    {
      std::lock_guard lock(state_->mutex);
      state_->pixels.assign(frame.Pixels(), frame.Pixels() + size_t(frame.Width()) * size_t(frame.Height()));
      state_->pixels_w = frame.Width();
      state_->pixels_h = frame.Height();
      // One queued present takes whatever frame is newest when it runs.
      if (state_->present_pending) return;
      state_->present_pending = true;
    }
    PostToMainThread([state = state_] {
      if (state->window != nullptr) state->Present();
    });
  }

 private:
  template <typename F>
  void OnMain(F&& f) {
    PostToMainThread([state = state_, f = std::forward<F>(f)] {
      if (state->window != nullptr) f(*state);
    });
  }

  std::shared_ptr<SdlWindowState> state_;
};

}  // namespace

std::unique_ptr<SdlDisplay> SdlDisplay::Open(std::string* reason) {
  std::unique_ptr<SdlDisplay> display(new SdlDisplay());
  bool ok = false;
  RunOnMainThread([&] {
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    // A click on an inactive window both activates it and acts, as desktop users expect.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    InstallX11ErrorHandlers();
    std::string why;
    if (!StartVideo(&why)) {
      if (reason != nullptr) *reason = why;
      return;
    }
    SDL_EventState(SDL_DROPFILE, SDL_ENABLE);
    SDL_EventState(SDL_DROPBEGIN, SDL_ENABLE);
    SDL_EventState(SDL_DROPCOMPLETE, SDL_ENABLE);
    display->wake_event_ = SDL_RegisterEvents(1);
    ok = true;
  });
  if (!ok) return nullptr;
  InstallEventPump(display.get());
  // Ctrl-C and SIGTERM end the program the way the main window's close box does.
  [[maybe_unused]] const status_t caught = CatchQuitSignals([] {
    PostToMainThread([] {
      if (auto* open = dynamic_cast<SdlDisplay*>(InstalledEventPump())) open->CloseMainWindow();
    });
  });
  return display;
}

SdlDisplay::~SdlDisplay() {
  InstallEventPump(nullptr);
  RunOnMainThread([this] {
    for (auto& [id, weak] : windows_) {
      if (const auto state = weak.lock()) state->Destroy();
    }
    windows_.clear();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    // The last user of SDL also closes what SDL opened for itself (its D-Bus link).
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
  });
}

std::unique_ptr<Surface> SdlDisplay::CreateSurface(const SurfaceSpec& spec, std::shared_ptr<InputChannel> input) {
  auto state = std::make_shared<SdlWindowState>();
  state->input = std::move(input);
  RunOnMainThread([&] {
    Uint32 flags = SDL_WINDOW_HIDDEN;
    if ((spec.flags & B_NOT_RESIZABLE) == 0) flags |= SDL_WINDOW_RESIZABLE;
    // Borderless floating windows are menus: no decoration, no taskbar entry, above the rest.
    const bool menu = spec.look == B_NO_BORDER_WINDOW_LOOK && spec.feel != B_NORMAL_WINDOW_FEEL;
    if (spec.look == B_NO_BORDER_WINDOW_LOOK) flags |= SDL_WINDOW_BORDERLESS;
    if (menu) flags |= SDL_WINDOW_POPUP_MENU | SDL_WINDOW_SKIP_TASKBAR;
    state->menu = menu;
    state->floating = !menu && (spec.look == B_FLOATING_WINDOW_LOOK || IsFloatingFeel(spec.feel));
    if (state->floating) flags |= SDL_WINDOW_UTILITY | SDL_WINDOW_SKIP_TASKBAR;
    state->modal = !menu && IsModalFeel(spec.feel);
    state->may_be_main = spec.feel == B_NORMAL_WINDOW_FEEL && !state->floating;
    state->window = SDL_CreateWindow(spec.title.c_str(), int(spec.frame.left), int(spec.frame.top),
                                     PixelSize(spec.frame.Width()), PixelSize(spec.frame.Height()), flags);
    if (state->window == nullptr) return;
    if (state->modal) MarkModalDialog(state->window);
    state->id = SDL_GetWindowID(state->window);
    ApplyIcon(*state);
    std::erase_if(windows_, [](const auto& entry) { return entry.second.expired(); });
    windows_[state->id] = state;
    TieToMainWindow();
  });
  if (state->window == nullptr) return nullptr;
  return std::make_unique<SdlSurface>(std::move(state));
}

void SdlDisplay::ApplyIcon(SdlWindowState& state) const {
  if (icon_pixels_.empty() || state.window == nullptr) return;
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32*>(icon_pixels_.data()), icon_width_,
                                                         icon_height_, 32, icon_width_ * 4, SDL_PIXELFORMAT_ARGB8888);
  if (icon == nullptr) return;
  SDL_SetWindowIcon(state.window, icon);
  SDL_FreeSurface(icon);
}

void SdlDisplay::SetWindowIcon(const BBitmap* bitmap) {
  std::vector<uint32> pixels;
  int w = 0, h = 0;
  if (bitmap != nullptr && bitmap->IsValid() && (bitmap->ColorSpace() == B_RGB32 || bitmap->ColorSpace() == B_RGBA32)) {
    w = bitmap->Width();
    h = bitmap->Height();
    pixels.resize(size_t(w) * size_t(h));
    const auto* bits = static_cast<const uint8*>(bitmap->Bits());
    for (int y = 0; y < h; y++)
      std::memcpy(&pixels[size_t(y) * size_t(w)], bits + y * bitmap->BytesPerRow(), size_t(w) * 4);
  }
  RunOnMainThread([&] {
    icon_pixels_ = std::move(pixels);
    icon_width_ = w;
    icon_height_ = h;
    for (auto& [id, weak] : windows_) {
      if (const auto state = weak.lock()) ApplyIcon(*state);
    }
  });
}

BPoint SdlDisplay::PointerOnScreen() {
  int x = 0, y = 0;
  RunOnMainThread([&] { SDL_GetGlobalMouseState(&x, &y); });
  return BPoint(float(x), float(y));
}

BRect SdlDisplay::ScreenFrame() {
  SDL_Rect r{0, 0, 1024, 768};
  RunOnMainThread([&] { SDL_GetDisplayBounds(0, &r); });
  return BRect(float(r.x), float(r.y), float(r.x + r.w - 1), float(r.y + r.h - 1));
}

std::shared_ptr<SdlWindowState> SdlDisplay::MainWindow() const {
  // Window ids grow with each window made: the map's order is the order of making.
  for (const auto& [id, weak] : windows_) {
    const auto state = weak.lock();
    if (state != nullptr && state->window != nullptr && state->may_be_main) return state;
  }
  return nullptr;
}

void SdlDisplay::TieToMainWindow() const {
  const auto main = MainWindow();
  if (main == nullptr) return;
  for (const auto& [id, weak] : windows_) {
    const auto state = weak.lock();
    if (state == nullptr || state->window == nullptr || !(state->floating || state->modal)) continue;
    // On X11 this is WM_TRANSIENT_FOR alone (no modality), read by the window
    // manager as the window maps. On Wayland it is the toplevel's parent, which
    // exists only while both show: it fails before and is set again on every show.
    (void)SDL_SetWindowModalFor(state->window, main->window);
  }
}

void SdlDisplay::RaiseTiedWindows() const {
  // Floating windows first, so that a dialog ends on top of them.
  for (const bool modal : {false, true}) {
    for (const auto& [id, weak] : windows_) {
      const auto state = weak.lock();
      if (state == nullptr || state->window == nullptr || state->modal != modal) continue;
      if (!(state->floating || state->modal)) continue;
      if ((SDL_GetWindowFlags(state->window) & (SDL_WINDOW_SHOWN | SDL_WINDOW_MINIMIZED)) != SDL_WINDOW_SHOWN) continue;
      RaiseWithoutFocus(state->window);
    }
  }
}

void SdlDisplay::CloseMainWindow() {
  if (const auto main = MainWindow()) {
    main->input->CloseRequested();
  } else if (be_app != nullptr) {
    [[maybe_unused]] const status_t posted = be_app->PostMessage(B_QUIT_REQUESTED);
  }
}

std::shared_ptr<SdlWindowState> SdlDisplay::Find(uint32 windowId) const {
  const auto it = windows_.find(windowId);
  std::shared_ptr<SdlWindowState> state = it == windows_.end() ? nullptr : it->second.lock();
  return state != nullptr && state->window != nullptr ? state : nullptr;
}

void SdlDisplay::Wake() {
  SDL_Event event{};
  event.type = wake_event_;
  SDL_PushEvent(&event);
}

void SdlDisplay::WaitAndDispatch(bigtime_t timeout) {
  SDL_Event event;
  const int ms = timeout == B_INFINITE_TIMEOUT ? -1 : int(std::min<bigtime_t>(timeout / 1000, 1 << 30));
  if (SDL_WaitEventTimeout(&event, ms) == 0) return;
  Handle(&event);
  while (SDL_PollEvent(&event) != 0) Handle(&event);
}

void SdlDisplay::Handle(const void* raw) {
  const SDL_Event& e = *static_cast<const SDL_Event*>(raw);
  switch (e.type) {
    case SDL_MOUSEMOTION:
      if (const auto s = Find(e.motion.windowID)) {
        s->input->PointerMoved(BPoint(float(e.motion.x), float(e.motion.y)), buttons_, Modifiers());
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const bool down = e.type == SDL_MOUSEBUTTONDOWN;
      buttons_ = down ? buttons_ | ButtonBit(e.button.button) : buttons_ & ~ButtonBit(e.button.button);
      if (const auto s = Find(e.button.windowID)) {
        s->input->PointerButton(down, BPoint(float(e.button.x), float(e.button.y)), buttons_, e.button.clicks,
                                Modifiers());
      }
      break;
    }
    case SDL_MOUSEWHEEL:
      if (const auto s = Find(e.wheel.windowID)) s->input->Wheel(float(e.wheel.x), float(-e.wheel.y));
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const auto s = Find(e.key.windowID);
      if (s == nullptr) break;
      const bool down = e.type == SDL_KEYDOWN;
      const uint32 mods = Modifiers();
      std::string bytes = SpecialKeyBytes(e.key.keysym.sym);
      const SDL_Keycode sym = e.key.keysym.sym;
      if (bytes.empty() && sym >= 0x20 && sym < 0x7f) {
        // Plain typing arrives as text input; only shortcuts and key-ups come from here.
        if (down && (mods & (B_COMMAND_KEY | B_OPTION_KEY)) == 0) break;
        bytes.assign(1, char(sym));
      }
      if (!bytes.empty()) s->input->Key(down, bytes, int32(e.key.keysym.scancode), mods);
      break;
    }
    case SDL_TEXTINPUT:
      if (const auto s = Find(e.text.windowID)) s->input->Key(true, e.text.text, 0, Modifiers());
      break;
    case SDL_WINDOWEVENT: {
      const auto s = Find(e.window.windowID);
      if (s == nullptr) break;
      switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE: s->input->CloseRequested(); break;
        case SDL_WINDOWEVENT_SHOWN: TieToMainWindow(); break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: s->input->Activated(true); break;
        case SDL_WINDOWEVENT_FOCUS_LOST: s->input->Activated(false); break;
        case SDL_WINDOWEVENT_MOVED: s->input->FrameChanged(FrameOf(s->window)); break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          s->input->FrameChanged(FrameOf(s->window));
          s->Present();  // at once, on the surface SDL remade, until the window draws the new size
          break;
        case SDL_WINDOWEVENT_EXPOSED: s->Present(); break;
        default: break;
      }
      break;
    }
    case SDL_DROPBEGIN:
      drop_paths_.clear();
      drop_window_ = e.drop.windowID;
      break;
    case SDL_DROPTEXT: SDL_free(e.drop.file); break;
    case SDL_DROPFILE:
      if (e.drop.file != nullptr) {
        drop_paths_.emplace_back(e.drop.file);
        SDL_free(e.drop.file);
      }
      if (drop_window_ == 0) drop_window_ = e.drop.windowID;
      break;
    case SDL_DROPCOMPLETE: {
      // SDL gives no drop position on X11: the pointer is where the files fell.
      int x = 0, y = 0;
      SDL_GetGlobalMouseState(&x, &y);
      const auto s = Find(e.drop.windowID != 0 ? e.drop.windowID : drop_window_);
      if (s != nullptr && !drop_paths_.empty()) s->input->FilesDropped(drop_paths_, BPoint(float(x), float(y)));
      drop_paths_.clear();
      drop_window_ = 0;
      break;
    }
    case SDL_QUIT: CloseMainWindow(); break;
    default: break;
  }
}

}  // namespace zolt
