// The surface way, for machines without a GPU: our integer scaler writes
// the changed rectangles straight into the window's own pixels, and only
// those rectangles go to the display server.
#include <vector>

#include "platform/display/presenter.h"
#include "platform/display/scaler.h"

namespace velkaro::platform {
namespace {

// Keeps a Viewport fitted to the window surface's pixel size. Upload scales the changed rectangles
// into the surface and gathers their output rectangles in pending_; Show hands only those to SDL,
// or the whole surface when none are gathered.
class SurfacePresenter : public Presenter {
 public:
  SurfacePresenter(SDL_Window* window, int width, int height)
      : window_(window), width_(width), height_(height) {
    // Resized sets wholeDue_, so the first Upload lays the face colour and the whole frame.
    Resized();
  }
  ~SurfacePresenter() override {
    if (staging_) SDL_FreeSurface(staging_);
  }

  void Upload(const uint32_t* frame, int stride, std::span<const Rect> rects) override {
    SDL_Surface* target = SDL_GetWindowSurface(window_);
    if (!target) return;
    // The surface can change size without Resized being called; the viewport is refitted before
    // anything is drawn.
    if (target->w != viewport_.outputWidth || target->h != viewport_.outputHeight) Resized();
    if (wholeDue_) {
      LayFace(target);
      const Rect all[] = {Rect{0, 0, width_, height_}};
      wholeDue_ = false;
      // wholeDue_ is cleared before this call, so the inner call takes the rectangle path below
      // instead of coming back here.
      Upload(frame, stride, all);
      pending_.clear();  // the whole window goes out at Show()
      return;
    }
    for (const Rect& dirty : rects) {
      // Clipping to the visible picture keeps the scaled area inside the surface, as UpscaleArea
      // requires.
      const Rect r = dirty.Intersect(viewport_.VisiblePicture());
      if (r.Empty()) continue;
      Scale(frame, stride, r, target);
      const Rect out = viewport_.ToOutput(r);
      pending_.push_back(SDL_Rect{out.left, out.top, out.width, out.height});
    }
  }

  void Show() override {
    if (pending_.empty()) {
      SDL_UpdateWindowSurface(window_);
    } else {
      SDL_UpdateWindowSurfaceRects(window_, pending_.data(), static_cast<int>(pending_.size()));
    }
    pending_.clear();
  }

  void Resized() override {
    int outW = width_, outH = height_;
    // Without a surface, the picture's own size stands in as the output size.
    if (SDL_Surface* target = SDL_GetWindowSurface(window_)) outW = target->w, outH = target->h;
    viewport_ = Viewport::Fit(outW, outH, width_, height_);
    int winW = outW;
    SDL_GetWindowSize(window_, &winW, nullptr);
    // A surface 1196 pixels wide in a window 598 points wide gives 2.0.
    pixelsPerPoint_ = winW > 0 ? static_cast<double>(outW) / winW : 1.0;
    wholeDue_ = true;
    // The staging surface has the old output size; Scale makes a new one when it next needs it.
    if (staging_) SDL_FreeSurface(staging_), staging_ = nullptr;
  }

  const Viewport& Placement() const override { return viewport_; }
  double PixelsPerPoint() const override { return pixelsPerPoint_; }

 private:
  void LayFace(SDL_Surface* target) {
    SDL_FillRect(target, nullptr,
                 SDL_MapRGB(target->format, (kFaceColour >> 16) & 255, (kFaceColour >> 8) & 255,
                            kFaceColour & 255));
  }

  // Straight into the window's pixels when they are laid out like the
  // frame's; otherwise through a buffer that SDL converts from.
  void Scale(const uint32_t* frame, int stride, const Rect& r, SDL_Surface* target) {
    const Rect out = viewport_.ToOutput(r);
    SDL_Rect area{out.left, out.top, out.width, out.height};
    // RGB888 keeps 32 bits a pixel in the frame's 0x00RRGGBB order, so pixels are written
    // directly; pitch / 4 is the row stride in pixels.
    if (target->format->format == SDL_PIXELFORMAT_RGB888) {
      // When the lock fails, this rectangle is skipped and still ends up in pending_.
      if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0) return;
      UpscaleArea(frame, stride, r, viewport_.scale,
                  {static_cast<uint32_t*>(target->pixels), target->pitch / 4}, viewport_.left,
                  viewport_.top);
      if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
      return;
    }
    if (!staging_) {
      // The staging surface spans the whole output, so the same viewport offsets place the area in
      // it; only that area is blitted.
      staging_ = SDL_CreateRGBSurfaceWithFormat(0, viewport_.outputWidth, viewport_.outputHeight,
                                                32, SDL_PIXELFORMAT_RGB888);
      if (!staging_) return;
    }
    UpscaleArea(frame, stride, r, viewport_.scale,
                {static_cast<uint32_t*>(staging_->pixels), staging_->pitch / 4}, viewport_.left,
                viewport_.top);
    SDL_Rect to = area;
    // The blit converts to the window's format; `to` is a copy because SDL may change the
    // destination rectangle.
    SDL_BlitSurface(staging_, &area, target, &to);
  }

  SDL_Window* window_;
  int width_, height_;
  Viewport viewport_;
  double pixelsPerPoint_ = 1.0;
  bool wholeDue_ = true;
  std::vector<SDL_Rect> pending_;
  SDL_Surface* staging_ = nullptr;
};

}  // namespace

// Refuses up front when SDL gives the window no surface, putting SDL's reason in `error`.
std::unique_ptr<Presenter> MakeSurfacePresenter(SDL_Window* window, int width, int height,
                                                std::string& error) {
  if (!SDL_GetWindowSurface(window)) {
    error = SDL_GetError();
    return nullptr;
  }
  return std::make_unique<SurfacePresenter>(window, width, height);
}

}  // namespace velkaro::platform
