#include "platform/display_window.h"

#include "platform/window_icon.h"

namespace velkaro::platform {
namespace {

SDL_Renderer* CreateRenderer(SDL_Window* window) {
  SDL_Renderer* renderer =
      SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  return renderer;
}

}  // namespace

std::unique_ptr<DisplayWindow> DisplayWindow::Open(const std::string& title, int width,
                                                   int height, std::string& error) {
  std::unique_ptr<DisplayWindow> display(new DisplayWindow());
  display->width_ = width;
  display->height_ = height;
  if (!display->CreateParts(title, error)) return nullptr;
  return display;
}

bool DisplayWindow::CreateParts(const std::string& title, std::string& error) {
  // Not resizable: the stage has one fixed size and fills the client area.
  window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             width_, height_, SDL_WINDOW_HIDDEN);
  if (window_) renderer_ = CreateRenderer(window_);
  if (renderer_) {
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                 width_, height_);
  }
  if (!texture_) {
    error = std::string("velkaro: cannot create the game window: ") + SDL_GetError();
    return false;
  }
  SetWindowIcon(window_);
  return true;
}

DisplayWindow::~DisplayWindow() {
  if (texture_) SDL_DestroyTexture(texture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
}

void DisplayWindow::Upload(const uint32_t* frame, int stride, std::span<const Rect> rects) {
  const Rect whole{0, 0, width_, height_};
  for (const Rect& dirty : rects) {
    Rect r = dirty.Intersect(whole);
    if (r.Empty()) continue;
    SDL_Rect area{r.left, r.top, r.width, r.height};
    const uint32_t* first = frame + static_cast<size_t>(r.top) * stride + r.left;
    SDL_UpdateTexture(texture_, &area, first, stride * static_cast<int>(sizeof(uint32_t)));
  }
}

void DisplayWindow::Show() {
  if (!(SDL_GetWindowFlags(window_) & SDL_WINDOW_SHOWN)) SDL_ShowWindow(window_);
  // Some renderers leave the back buffer undefined after a present, so the
  // whole texture goes out each time; it is one small copy.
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
