#include "platform/display_window.h"

#include <SDL_opengl.h>

#include <cstring>
#include <filesystem>

#include "platform/window_icon.h"
#include "platform/x11_window_props.h"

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

}  // namespace

std::unique_ptr<DisplayWindow> DisplayWindow::Open(const std::string& title, int width, int height,
                                                   std::string& error) {
  std::unique_ptr<DisplayWindow> display(new DisplayWindow());
  display->width_ = width;
  display->height_ = height;
  if (!display->CreateParts(title, error)) return nullptr;
  return display;
}

bool DisplayWindow::MakeWindow(const std::string& title) {
  // Not resizable: the stage has one fixed size and fills the client area.
  // Hidden until the first frame is ready, so it never shows garbage.
  window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width_,
                             height_, SDL_WINDOW_HIDDEN);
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
  if (renderer_) {
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                 width_, height_);
  } else if (window_) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  }
  // Keys are game controls, not text: an input method must not take Space.
  SDL_StopTextInput();
  if (!window_ || (renderer_ && !texture_) || (!renderer_ && !SDL_GetWindowSurface(window_))) {
    error = std::string("velkaro: cannot create the game window: ") + SDL_GetError();
    return false;
  }
  return true;
}

DisplayWindow::~DisplayWindow() {
  if (frameSurface_) SDL_FreeSurface(frameSurface_);
  if (texture_) SDL_DestroyTexture(texture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
}

void DisplayWindow::Upload(const uint32_t* frame, int stride, std::span<const Rect> rects) {
  const Rect whole{0, 0, width_, height_};
  for (const Rect& dirty : rects) {
    Rect r = dirty.Intersect(whole);
    if (r.Empty()) continue;
    if (!texture_) {
      CopyToSurface(frame, stride, r);
      continue;
    }
    SDL_Rect area{r.left, r.top, r.width, r.height};
    const uint32_t* first = frame + static_cast<size_t>(r.top) * stride + r.left;
    SDL_UpdateTexture(texture_, &area, first, stride * static_cast<int>(sizeof(uint32_t)));
  }
}

void DisplayWindow::CopyToSurface(const uint32_t* frame, int stride, const Rect& r) {
  if (!frameSurface_ || frameSurface_->pixels != frame) {
    if (frameSurface_) SDL_FreeSurface(frameSurface_);
    frameSurface_ = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint32_t*>(frame), width_, height_, 32,
        stride * static_cast<int>(sizeof(uint32_t)), SDL_PIXELFORMAT_RGB888);
  }
  SDL_Surface* target = SDL_GetWindowSurface(window_);
  if (!frameSurface_ || !target) return;
  SDL_Rect area{r.left, r.top, r.width, r.height};
  SDL_Rect to = area;
  SDL_BlitSurface(frameSurface_, &area, target, &to);  // a plain copy when formats match
  pending_.push_back(area);
}

void DisplayWindow::Show() {
  if (!(SDL_GetWindowFlags(window_) & SDL_WINDOW_SHOWN)) {
    SDL_ShowWindow(window_);
    CentreX11Frame(window_);  // only now is the frame around it known
  }
  if (!texture_) {
    if (pending_.empty()) {
      SDL_UpdateWindowSurface(window_);
    } else {
      SDL_UpdateWindowSurfaceRects(window_, pending_.data(), static_cast<int>(pending_.size()));
    }
    pending_.clear();
    return;
  }
  // Some renderers leave the back buffer undefined after a present, so the
  // whole texture goes out each time; it is one small copy on the card.
  SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
  SDL_RenderPresent(renderer_);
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
