// The renderer way: the frame goes into a streaming texture, which the card
// draws at the viewport's scale with nearest-neighbour sampling.
#include "platform/display/presenter.h"

namespace velkaro::platform {
namespace {

class TexturePresenter : public Presenter {
 public:
  TexturePresenter(SDL_Window* window, SDL_Renderer* renderer, SDL_Texture* texture, int width,
                   int height)
      : window_(window), renderer_(renderer), texture_(texture), width_(width), height_(height) {
    Resized();
  }
  ~TexturePresenter() override { SDL_DestroyTexture(texture_); }

  void Upload(const uint32_t* frame, int stride, std::span<const Rect> rects) override {
    const Rect whole{0, 0, width_, height_};
    for (const Rect& dirty : rects) {
      Rect r = dirty.Intersect(whole);
      if (r.Empty()) continue;
      SDL_Rect area{r.left, r.top, r.width, r.height};
      const uint32_t* first = frame + static_cast<size_t>(r.top) * stride + r.left;
      SDL_UpdateTexture(texture_, &area, first, stride * static_cast<int>(sizeof(uint32_t)));
    }
  }

  void Show() override {
    // Some renderers leave the back buffer undefined after a present, so the
    // face colour and the whole texture go out each time; both are cheap on
    // a card.
    SDL_SetRenderDrawColor(renderer_, (kFaceColour >> 16) & 255, (kFaceColour >> 8) & 255,
                           kFaceColour & 255, 255);
    SDL_RenderClear(renderer_);
    const Rect shown = viewport_.ToOutput(viewport_.VisiblePicture());
    const Rect source = viewport_.VisiblePicture();
    SDL_Rect from{source.left, source.top, source.width, source.height};
    SDL_Rect to{shown.left, shown.top, shown.width, shown.height};
    SDL_RenderCopy(renderer_, texture_, &from, &to);
    SDL_RenderPresent(renderer_);
  }

  void Resized() override {
    int outW = width_, outH = height_, winW = 1, winH = 1;
    SDL_GetRendererOutputSize(renderer_, &outW, &outH);
    SDL_GetWindowSize(window_, &winW, &winH);
    viewport_ = Viewport::Fit(outW, outH, width_, height_);
    pixelsPerPoint_ = winW > 0 ? static_cast<double>(outW) / winW : 1.0;
  }

  const Viewport& Placement() const override { return viewport_; }
  double PixelsPerPoint() const override { return pixelsPerPoint_; }

 private:
  SDL_Window* window_;
  SDL_Renderer* renderer_;
  SDL_Texture* texture_;
  int width_, height_;
  Viewport viewport_;
  double pixelsPerPoint_ = 1.0;
};

}  // namespace

std::unique_ptr<Presenter> MakeTexturePresenter(SDL_Window* window, SDL_Renderer* renderer,
                                                int width, int height, std::string& error) {
  SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888,
                                           SDL_TEXTUREACCESS_STREAMING, width, height);
  if (!texture) {
    error = SDL_GetError();
    return nullptr;
  }
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);  // blocks, never blur
  return std::make_unique<TexturePresenter>(window, renderer, texture, width, height);
}

}  // namespace velkaro::platform
