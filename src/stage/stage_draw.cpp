// Drawing: the prepared background, then the objects first to last, each
// clipped to the region and blended by its alpha and its pixels' transparency.
// Every visible change adds dirty rectangles for the platform to compose.
#include <algorithm>
#include <cstring>

#include "stage/collision/picture_masks.h"
#include "stage/stage_impl.h"
#include "stage/system_colours.h"

namespace velkaro {

namespace {

int RoundedShare(int diff, int weight) {
  int num = diff * weight;  // never a tie: 255 is odd
  return num >= 0 ? (num + 127) / 255 : -((-num + 127) / 255);
}

// o: the alpha byte plus the pixel's transparency byte.
inline void Blend(uint32_t& dst, uint32_t pixel, int o) {
  if (o <= 0) {
    dst = pixel & 0xFFFFFFu;
    return;
  }
  if (o >= 255) return;
  const int keep = 255 - o;
  int r = RedOf(dst) + RoundedShare(RedOf(pixel) - RedOf(dst), keep);
  int g = GreenOf(dst) + RoundedShare(GreenOf(pixel) - GreenOf(dst), keep);
  int b = BlueOf(dst) + RoundedShare(BlueOf(pixel) - BlueOf(dst), keep);
  dst = MakeRgb(r, g, b);
}

// Copies n pixels. Sprite runs are mostly short: 16 bytes at a time inline
// beats a library call, which pays off only for long runs.
inline void CopyPixels(uint32_t* out, const uint32_t* src, int n) {
  if (n >= 64) {
    std::memcpy(out, src, sizeof(uint32_t) * n);
    return;
  }
  for (; n >= 4; n -= 4, out += 4, src += 4) std::memcpy(out, src, 16);
  for (; n > 0; --n) *out++ = *src++;
}

// Opaque pixels without alpha: copy each run of solid pixels in one go.
void DrawRowsOpaque(const Picture& p, const Frame& f, int left, int top, const Rect& area,
                    uint32_t* dst, int stride) {
  const int from = area.left - left, to = area.Right() - left;
  for (int y = area.top; y < area.Bottom(); ++y) {
    const int py = y - top;
    const uint32_t* src = f.pixels.data() + static_cast<size_t>(py) * p.width;
    uint32_t* out = dst + static_cast<size_t>(y) * stride + left;
    const Frame::Run* run = f.runs.data() + f.runStart[py];
    const Frame::Run* const last = f.runs.data() + f.runStart[py + 1];
    for (; run != last; ++run) {
      const int begin = std::max(run->begin, from), end = std::min(run->end, to);
      if (end > begin) CopyPixels(out + begin, src + begin, end - begin);
    }
  }
}

void DrawRowsBlended(const Picture& p, const Frame& f, int left, int top, const Rect& area, int a,
                     uint32_t* dst, int stride) {
  for (int y = area.top; y < area.Bottom(); ++y) {
    const uint32_t* src = f.pixels.data() + static_cast<size_t>(y - top) * p.width;
    uint32_t* out = dst + static_cast<size_t>(y) * stride;
    for (int x = area.left; x < area.Right(); ++x) {
      const uint32_t pixel = src[x - left];
      if (f.transparentColour && (pixel & 0xFFFFFFu) == *f.transparentColour) continue;
      Blend(out[x], pixel, a + TransparencyOf(pixel));
    }
  }
}

}  // namespace

void Stage::Impl::PrepareBackground(const PicturePtr& picture, int mode, Rgb colour) {
  const Rgb fill = (colour & 0xFF000000u) ? kFaceColour : colour;
  background.assign(static_cast<size_t>(width) * height, fill);
  if (!picture || !picture->Usable()) return;
  const Picture& p = *picture;
  const Frame& f = p.frames[0];
  auto put = [&](int x, int y, uint32_t pixel) {
    if (f.IsSolid(pixel))
      Blend(background[static_cast<size_t>(y) * width + x], pixel, TransparencyOf(pixel));
  };
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      int sx = x, sy = y;
      if (mode == 1) {  // stretched over the whole area
        sx = static_cast<int>(static_cast<int64_t>(x) * p.width / width);
        sy = static_cast<int>(static_cast<int64_t>(y) * p.height / height);
      } else if (mode == 2) {  // centred at its own size
        sx = x - (width - p.width) / 2;
        sy = y - (height - p.height) / 2;
      } else if (mode == 3) {  // tiled from the top-left
        sx = x % p.width;
        sy = y % p.height;
      }
      if (sx >= 0 && sy >= 0 && sx < p.width && sy < p.height)
        put(x, y, f.pixels[static_cast<size_t>(sy) * p.width + sx]);
    }
}

void Stage::SetBackground(const PicturePtr& picture, int mode, Rgb colour) {
  impl_->PrepareBackground(picture, mode, colour);
  impl_->AddDirty(Rect{0, 0, impl_->width, impl_->height});
}

void Stage::Compose(const Rect& region, uint32_t* dst, int stride) const {
  const Impl& s = *impl_;
  const Rect r = region.Intersect(Rect{0, 0, s.width, s.height});
  if (r.Empty()) return;
  if (r.left == 0 && r.width == s.width && stride == s.width) {  // whole rows: one copy
    std::memcpy(dst + static_cast<size_t>(r.top) * stride,
                s.background.data() + static_cast<size_t>(r.top) * s.width,
                sizeof(uint32_t) * r.width * r.height);
  } else {
    for (int y = r.top; y < r.Bottom(); ++y)
      std::memcpy(dst + static_cast<size_t>(y) * stride + r.left,
                  s.background.data() + static_cast<size_t>(y) * s.width + r.left,
                  sizeof(uint32_t) * r.width);
  }
  for (const StageSlot* slot : s.order) {
    const StageObject& o = slot->obj;
    if (!o.visible || !o.HasPicture()) continue;
    const Rect area = RectOf(o).Intersect(r);
    if (area.Empty()) continue;
    const Picture& p = *o.displayed;
    const Frame& f = FrameAt(p, o.frame);
    const int a = (o.alpha * 255 + 50) / 100;  // alpha percent as a byte, rounded
    if (a == 0 && !f.anyPartial)
      DrawRowsOpaque(p, f, o.Left(), o.Top(), area, dst, stride);
    else
      DrawRowsBlended(p, f, o.Left(), o.Top(), area, a, dst, stride);
  }
}

void Stage::Impl::AddDirty(Rect r) {
  r = r.Intersect(Rect{0, 0, width, height});
  if (r.Empty()) return;
  // Fold in every rectangle it meets, so the list stays short and disjoint.
  for (size_t i = 0; i < dirty.size();) {
    if (!dirty[i].Intersect(r).Empty()) {
      r = r.Union(dirty[i]);
      dirty[i] = dirty.back();
      dirty.pop_back();
      i = 0;
    } else {
      ++i;
    }
  }
  dirty.push_back(r);
  constexpr size_t kMaxDirty = 16;
  if (dirty.size() > kMaxDirty) {
    Rect all;
    for (const Rect& d : dirty) all = all.Union(d);
    dirty.assign(1, all);
  }
}

void Stage::Impl::Repaint(const StageObject& o) {
  if (o.visible) AddDirty(RectOf(o));
}

std::vector<Rect> Stage::TakeDirty() {
  std::vector<Rect> out;
  out.swap(impl_->dirty);
  impl_->dirty.reserve(32);
  impl_->forceRepaintDue = false;
  return out;
}

bool Stage::HasDirty() const {
  return !impl_->dirty.empty();
}

bool Stage::ForceRepaintDue() const {
  return impl_->forceRepaintDue;
}

}  // namespace velkaro
