// The outside test and the border bits: both look only at solid pixels.
#include "stage/collision/picture_masks.h"
#include "stage/stage_impl.h"

namespace velkaro {

bool Stage::Impl::IsOutside(const StageObject& o, int left, int top) const {
  if (!o.HasPicture()) return true;  // nothing of it can be on the stage
  const Picture& p = *o.displayed;
  const Rect client{0, 0, width, height};
  const Rect r{left, top, p.width, p.height};
  const Rect common = r.Intersect(client);
  if (common.Empty()) return true;
  if (common == r) return false;  // wholly within: inside without looking at pixels
  Rect local{common.left - left, common.top - top, common.width, common.height};
  return !AnySolidIn(p, FrameAt(p, o.frame), local);
}

int Stage::Impl::BorderBits(const StageObject& o, int left, int top) const {
  if (!o.HasPicture()) return 0;
  const Picture& p = *o.displayed;
  const Frame& f = FrameAt(p, o.frame);
  int bits = 0;
  // Each strip is the part of the picture beyond one edge, in picture coordinates.
  if (left < 0 && AnySolidIn(p, f, Rect{0, 0, -left, p.height})) bits |= kBorderLeft;
  if (top < 0 && AnySolidIn(p, f, Rect{0, 0, p.width, -top})) bits |= kBorderTop;
  int overRight = left + p.width - width;
  if (overRight > 0 && AnySolidIn(p, f, Rect{p.width - overRight, 0, overRight, p.height}))
    bits |= kBorderRight;
  int overBottom = top + p.height - height;
  if (overBottom > 0 && AnySolidIn(p, f, Rect{0, p.height - overBottom, p.width, overBottom}))
    bits |= kBorderBottom;
  return bits;
}

}  // namespace velkaro
