// When the next tick can do anything at all. A tick before that moment
// changes nothing (no object, no binding, no repaint), so the platform may
// sleep through it instead of waking 200 times a second for nothing.
#include <algorithm>

#include "stage/stage_impl.h"

namespace velkaro {
namespace {

void Earliest(std::optional<uint64_t>& at, uint64_t candidate) {
  if (!at || candidate < *at) at = candidate;
}

// A time given as `from + delta` with a delta that may be 0 or negative.
uint64_t After(uint64_t from, int64_t delta) {
  return delta <= 0 ? from : from + static_cast<uint64_t>(delta);
}

// The object's own next work: its lifetime end, its next GIF frame, its
// next advance step or stop. Hidden objects and those without a picture
// only wait for their lifetime.
void ObjectWork(const StageObject& o, std::optional<uint64_t>& at) {
  if (o.expiry != 0) Earliest(at, o.expiry);
  if (!o.visible || !o.HasPicture()) return;
  const int frames = static_cast<int>(o.displayed->frames.size());
  if (o.gifPlaying && frames > 1) {
    if (o.frameStart == 0) {
      Earliest(at, 0);  // the first tick notes when the frame began
    } else {
      int64_t shown = o.displayed->frames[std::min(o.frame, frames - 1)].displayMs;
      if (o.frame == 0) shown += o.gifDelay;
      Earliest(at, After(o.frameStart, shown));
    }
  }
  if (o.advanceState == AdvanceState::kOff || o.advanceParams.step <= 0) return;
  if (o.timeLimitEnd != 0) Earliest(at, o.timeLimitEnd);
  Earliest(at, After(o.lastStep,
                     o.advanceState == AdvanceState::kFinished ? 200 : o.advanceParams.interval));
}

}  // namespace

std::optional<uint64_t> Stage::NextWorkAt(uint64_t enough) const {
  const Impl& s = *impl_;
  if (s.closed) return std::nullopt;
  std::optional<uint64_t> at;
  // While keys are bound every look counts, held key or not: a look notes
  // its time, and that decides when the next look can move the object.
  const KeyboardControl& k = s.keyboard;
  if (k.id > 0 && k.moveStep > 0) Earliest(at, After(s.lastLook, k.moveInterval + 1));
  // In play some object nearly always has work at the next tick: the walk
  // ends there instead of visiting every object again after the tick did.
  for (const StageSlot* slot : s.order) {
    if (at && *at <= enough) return at;
    ObjectWork(slot->obj, at);
  }
  // Pending repaints are forced out 100 ms after the last forced repaint.
  if (!s.dirty.empty() && !s.forceRepaintDue) Earliest(at, s.lastForcedRepaint + 101);
  return at;
}

}  // namespace velkaro
