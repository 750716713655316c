#include "platform/display/display_window.h"

#include <SDL_opengl.h>

#include <cstring>
#include <filesystem>

#include "platform/display/presenter.h"
#include "platform/display/window_icon.h"
#include "platform/display/x11_window_props.h"

namespace velkaro::platform {
namespace {

SDL_Renderer* CreateRenderer(SDL_Window* window) {
  SDL_Renderer* renderer =
      SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
  return renderer;
}

// Whether the renderer draws with the CPU: SDL's software renderer, or OpenGL
// served by a software rasteriser (Mesa's llvmpipe and friends).
bool RendersInSoftware(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) != 0) return true;
  if (info.flags & SDL_RENDERER_SOFTWARE) return true;
  if (std::strncmp(info.name, "opengl", 6) != 0) return false;
  using GetString = const GLubyte*(APIENTRY*)(GLenum);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const GLubyte* name = getString ? getString(GL_RENDERER) : nullptr;
  if (!name) return false;
  const char* text = reinterpret_cast<const char*>(name);
  for (const char* soft : {"llvmpipe", "softpipe", "Software", "SWR", "swrast"}) {
    if (std::strstr(text, soft)) return true;
  }
  return false;
}

// Whether a GPU device exists at all. Without one, OpenGL could only be a
// software rasteriser, which the window surface beats anyway, and probing it
// loads tens of megabytes of driver and costs tens of milliseconds at start.
bool MayHaveGpu() {
#ifdef __linux__
  std::error_code ignored;
  for (const char* node : {"/dev/dri", "/dev/nvidiactl"}) {
    if (std::filesystem::exists(node, ignored)) return true;
  }
  return false;
#else
  return true;
#endif
}

bool IsWayland() {
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver && std::strcmp(driver, "wayland") == 0;
}

}  // namespace

std::unique_ptr<DisplayWindow> DisplayWindow::Open(const std::string& title, int width, int height,
                                                   const WindowOptions& options,
                                                   std::string& error) {
  std::unique_ptr<DisplayWindow> display(new DisplayWindow());
  display->width_ = width;
  display->height_ = height;
  if (!display->CreateParts(title, error)) return nullptr;
  display->Place(options);
  return display;
}

bool DisplayWindow::MakeWindow(const std::string& title) {
  // Hidden until the first frame is ready, so it never shows garbage; sized
  // and placed once the desktop's scale is known.
  window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width_,
                             height_,
                             SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) return false;
  SetWindowIcon(window_);
  SetX11LegacyTitle(window_, title);
  return true;
}

bool DisplayWindow::CreateParts(const std::string& title, std::string& error) {
  if (MakeWindow(title) && MayHaveGpu()) renderer_ = CreateRenderer(window_);
  if (renderer_ && RendersInSoftware(renderer_)) {
    // The renderer made the window an OpenGL one; start over with a plain window.
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    renderer_ = nullptr;
    MakeWindow(title);
  }
  // Keys are game controls, not text: an input method must not take Space.
  SDL_StopTextInput();
  if (!window_) {
    error = std::string("velkaro: cannot create the game window: ") + SDL_GetError();
    return false;
  }
  std::string why;
  if (renderer_) presenter_ = MakeTexturePresenter(window_, renderer_, width_, height_, why);
  if (presenter_) return true;
  std::string tried = renderer_ ? "a texture (" + why + ")" : "";
  if (!renderer_ && IsWayland()) {
    presenter_ = MakeWaylandPresenter(window_, width_, height_, why);
    if (presenter_) return true;
    tried = "shared memory (" + why + "), ";
  }
  if (!renderer_) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    presenter_ = MakeSurfacePresenter(window_, width_, height_, why);
    if (presenter_) return true;
    // Some video drivers (Wayland) give a window no surface of its own:
    // any renderer will do then, a software rasteriser included.
    tried += "a window surface (" + why + ")";
    renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (renderer_) presenter_ = MakeTexturePresenter(window_, renderer_, width_, height_, why);
    if (presenter_) return true;
    tried += ", a renderer (" + (renderer_ ? why : std::string(SDL_GetError())) + ")";
  }
  const char* driver = SDL_GetCurrentVideoDriver();
  error = std::string("velkaro: cannot draw into the game window on the ") +
          (driver ? driver : "unknown") + " video driver: tried " + tried;
  return false;
}

DisplayWindow::~DisplayWindow() {
  presenter_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
}

void DisplayWindow::Upload(const uint32_t* frame, int stride, std::span<const Rect> rects) {
  presenter_->Upload(frame, stride, rects);
}

void DisplayWindow::Show() {
  // Only the first time: after that, a window that is not shown was
  // minimised or hidden by the player, and stays so.
  if (!shown_) {
    shown_ = true;
    SDL_ShowWindow(window_);
    CentreX11Frame(window_);  // only now is the frame around it known
  }
  presenter_->Show();
}

int DisplayWindow::RefreshIntervalMs() const {
  SDL_DisplayMode mode;
  int index = SDL_GetWindowDisplayIndex(window_);
  int rate = 60;
  if (index >= 0 && SDL_GetCurrentDisplayMode(index, &mode) == 0 && mode.refresh_rate > 0) {
    rate = mode.refresh_rate;
  }
  return rate >= 1000 ? 1 : 1000 / rate;
}

}  // namespace velkaro::platform
