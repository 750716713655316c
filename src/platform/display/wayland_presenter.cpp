// The Wayland way without a GPU: SDL gives a Wayland window no surface of
// its own, and its renderer there is OpenGL on Mesa's software rasteriser,
// which redraws and copies the whole window for every present and loads
// tens of megabytes of driver. Here our integer scaler writes the changed
// rectangles into shared-memory buffers of the window's size, and only
// those rectangles are marked damaged for the compositor.
#include "platform/display/presenter.h"

#ifdef VELKARO_WAYLAND
#include <SDL_syswm.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/display/scaler.h"
#endif

namespace velkaro::platform {

#ifdef VELKARO_WAYLAND
namespace {

// One shared-memory buffer the compositor reads from until it releases it;
// with the picture rectangles that changed since it was last drawn.
struct ShmBuffer {
  wl_buffer* buffer = nullptr;
  uint32_t* pixels = nullptr;
  size_t bytes = 0;
  bool busy = false;
  bool whole = true;
  std::vector<Rect> stale;
};

void Released(void* data, wl_buffer*) {
  static_cast<ShmBuffer*>(data)->busy = false;
}
const wl_buffer_listener kBufferListener{Released};

void Global(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t) {
  if (std::strcmp(interface, wl_shm_interface.name) == 0) {
    *static_cast<wl_shm**>(data) =
        static_cast<wl_shm*>(wl_registry_bind(registry, name, &wl_shm_interface, 1));
  }
}
void GlobalRemoved(void*, wl_registry*, uint32_t) {}
const wl_registry_listener kRegistryListener{Global, GlobalRemoved};

class WaylandPresenter : public Presenter {
 public:
  // Double buffering; a third buffer only while the compositor holds both.
  static constexpr size_t kMostBuffers = 3;
  static constexpr size_t kMostStale = 64;

  WaylandPresenter(SDL_Window* window, wl_display* display, wl_surface* surface,
                   wl_event_queue* queue, wl_shm* shm, int width, int height)
      : window_(window),
        display_(display),
        surface_(surface),
        queue_(queue),
        shm_(shm),
        width_(width),
        height_(height) {
    Resized();
  }
  ~WaylandPresenter() override {
    DropBuffers();
    wl_shm_destroy(shm_);
    wl_event_queue_destroy(queue_);
  }

  void Upload(const uint32_t* frame, int stride, std::span<const Rect> rects) override {
    frame_ = frame;
    stride_ = stride;
    for (const Rect& dirty : rects) {
      const Rect r = dirty.Intersect(viewport_.VisiblePicture());
      if (r.Empty()) continue;
      damage_.push_back(r);
      for (auto& b : buffers_) {
        // A buffer left unused for long is drawn whole rather than piece by piece.
        if (b->stale.size() >= kMostStale) b->whole = true, b->stale.clear();
        if (!b->whole) b->stale.push_back(r);
      }
    }
  }

  void Show() override {
    if (!frame_) return;
    int outW = 0, outH = 0;
    SDL_GetWindowSizeInPixels(window_, &outW, &outH);
    if (outW != viewport_.outputWidth || outH != viewport_.outputHeight) Resized();
    ShmBuffer* b = FreeBuffer();
    if (!b) return;
    const bool whole = b->whole || damage_.empty() || wholeDamage_;
    if (b->whole) {
      std::fill(b->pixels, b->pixels + b->bytes / 4, static_cast<uint32_t>(kFaceColour));
      Draw(*b, viewport_.VisiblePicture());
    } else {
      for (const Rect& r : b->stale) Draw(*b, r);
    }
    b->whole = false;
    b->stale.clear();
    wl_surface_set_buffer_scale(surface_, bufferScale_);
    wl_surface_attach(surface_, b->buffer, 0, 0);
    // Damage in the surface's own coordinates (points), rounded outwards:
    // older compositors know no damage in buffer pixels.
    if (whole) {
      wl_surface_damage(surface_, 0, 0, INT32_MAX, INT32_MAX);
    } else {
      const int s = bufferScale_;
      for (const Rect& r : damage_) {
        const Rect out = viewport_.ToOutput(r);
        const int left = out.left / s, top = out.top / s;
        wl_surface_damage(surface_, left, top, (out.left + out.width + s - 1) / s - left,
                          (out.top + out.height + s - 1) / s - top);
      }
    }
    wl_surface_commit(surface_);
    wl_display_flush(display_);
    b->busy = true;
    damage_.clear();
    wholeDamage_ = false;
  }

  void Resized() override {
    int outW = width_, outH = height_, winW = 1;
    SDL_GetWindowSizeInPixels(window_, &outW, &outH);
    SDL_GetWindowSize(window_, &winW, nullptr);
    outW = std::max(outW, 1), outH = std::max(outH, 1);
    viewport_ = Viewport::Fit(outW, outH, width_, height_);
    pixelsPerPoint_ = winW > 0 ? static_cast<double>(outW) / winW : 1.0;
    bufferScale_ = std::max(1, static_cast<int>(std::lround(pixelsPerPoint_)));
    DropBuffers();
    wholeDamage_ = true;
  }

  const Viewport& Placement() const override { return viewport_; }
  double PixelsPerPoint() const override { return pixelsPerPoint_; }

 private:
  void Draw(ShmBuffer& b, const Rect& r) {
    UpscaleArea(frame_, stride_, r, viewport_.scale, {b.pixels, viewport_.outputWidth},
                viewport_.left, viewport_.top);
  }

  // A buffer the compositor has let go of, made if need be.
  ShmBuffer* FreeBuffer() {
    wl_display_dispatch_queue_pending(display_, queue_);
    for (auto& b : buffers_) {
      if (!b->busy) return b.get();
    }
    if (buffers_.size() < kMostBuffers) return MakeBuffer();
    // All held: wait for the compositor to answer (it releases one then).
    wl_display_roundtrip_queue(display_, queue_);
    for (auto& b : buffers_) {
      if (!b->busy) return b.get();
    }
    return nullptr;
  }

  ShmBuffer* MakeBuffer() {
    auto made = std::make_unique<ShmBuffer>();
    const int stride = viewport_.outputWidth * 4;
    made->bytes = static_cast<size_t>(stride) * viewport_.outputHeight;
    const int fd = memfd_create("velkaro-frame", MFD_CLOEXEC);
    if (fd < 0) return nullptr;
    void* pixels = MAP_FAILED;
    if (ftruncate(fd, static_cast<off_t>(made->bytes)) == 0) {
      pixels = mmap(nullptr, made->bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    }
    if (pixels == MAP_FAILED) {
      close(fd);
      return nullptr;
    }
    made->pixels = static_cast<uint32_t*>(pixels);
    wl_shm_pool* pool = wl_shm_create_pool(shm_, fd, static_cast<int32_t>(made->bytes));
    made->buffer = wl_shm_pool_create_buffer(pool, 0, viewport_.outputWidth, viewport_.outputHeight,
                                             stride, WL_SHM_FORMAT_XRGB8888);
    wl_shm_pool_destroy(pool);
    close(fd);
    wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(made->buffer), queue_);
    wl_buffer_add_listener(made->buffer, &kBufferListener, made.get());
    buffers_.push_back(std::move(made));
    return buffers_.back().get();
  }

  void DropBuffers() {
    for (auto& b : buffers_) {
      wl_buffer_destroy(b->buffer);
      munmap(b->pixels, b->bytes);
    }
    buffers_.clear();
  }

  SDL_Window* window_;
  wl_display* display_;
  wl_surface* surface_;
  wl_event_queue* queue_;  // our own, so that SDL's dispatching never sees our objects
  wl_shm* shm_;
  int width_, height_;
  Viewport viewport_;
  double pixelsPerPoint_ = 1.0;
  int bufferScale_ = 1;
  const uint32_t* frame_ = nullptr;
  int stride_ = 0;
  std::vector<Rect> damage_;  // this present's rectangles, in picture pixels
  bool wholeDamage_ = true;
  std::vector<std::unique_ptr<ShmBuffer>> buffers_;
};

}  // namespace

std::unique_ptr<Presenter> MakeWaylandPresenter(SDL_Window* window, int width, int height,
                                                std::string& error) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_WAYLAND) {
    error = "not a Wayland window";
    return nullptr;
  }
  wl_display* display = info.info.wl.display;
  wl_event_queue* queue = wl_display_create_queue(display);
  wl_registry* registry = wl_display_get_registry(display);
  wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(registry), queue);
  wl_shm* shm = nullptr;
  wl_registry_add_listener(registry, &kRegistryListener, &shm);
  wl_display_roundtrip_queue(display, queue);
  wl_registry_destroy(registry);
  if (!shm) {
    wl_event_queue_destroy(queue);
    error = "the compositor offers no shared memory (wl_shm)";
    return nullptr;
  }
  return std::make_unique<WaylandPresenter>(window, display, info.info.wl.surface, queue, shm,
                                            width, height);
}
#else
std::unique_ptr<Presenter> MakeWaylandPresenter(SDL_Window*, int, int, std::string& error) {
  error = "built without the Wayland client library";
  return nullptr;
}
#endif

}  // namespace velkaro::platform
