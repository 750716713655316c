// The 5 ms tick: the keyboard check, then one walk over the list serving each
// object's lifetime, GIF frames and advance.
#include <algorithm>

#include "stage/stage_impl.h"

namespace velkaro {

void Stage::Tick(const HeldKeys& held) {
  Impl& s = *impl_;
  if (s.closed) return;
  if (s.KeyboardCheck(s.Now(), held) == MoveOutcome::kStageGone) return;
  size_t i = 0;
  while (i < s.order.size()) {
    StageSlot* slot = s.order[i];
    const int layer = slot->obj.layer;
    const ObjectId id = slot->obj.id;
    if (s.ServeObject(*slot, s.Now()) == MoveOutcome::kStageGone) return;
    i = s.NextIndex(i, layer, id);
  }
  const uint64_t now = s.Now();
  if (now - s.lastForcedRepaint > 100) {
    s.lastForcedRepaint = now;
    s.forceRepaintDue = true;
  }
}

// Where the walk goes on after serving `id`, which stood at place `i`: the next
// place, or the same place when `id` is gone (the object that took its place).
// Handlers may have added or removed objects anywhere; the key (layer, id)
// finds the spot again when the quick check fails.
size_t Stage::Impl::NextIndex(size_t i, int layer, ObjectId id) const {
  const bool alive = Get(id) != nullptr;
  if (alive && i < order.size() && order[i]->obj.id == id) return i + 1;
  auto it = std::lower_bound(order.begin(), order.end(), std::pair(layer, id),
                             [](StageSlot* a, std::pair<int, ObjectId> key) {
                               return std::pair(a->obj.layer, a->obj.id) < key;
                             });
  size_t at = static_cast<size_t>(it - order.begin());
  return alive ? at + 1 : at;
}

MoveOutcome Stage::Impl::ServeObject(StageSlot& s, uint64_t now) {
  const ObjectId id = s.obj.id;
  if (s.obj.expiry != 0 && now >= s.obj.expiry) return Destroy(id);
  if (!s.obj.visible || !s.obj.HasPicture()) return MoveOutcome::kGoOn;
  MoveOutcome outcome = GifStep(id, now);
  if (outcome != MoveOutcome::kGoOn) return outcome;
  return ServeAdvance(id, now);
}

MoveOutcome Stage::Impl::GifStep(ObjectId id, uint64_t now) {
  StageObject& o = Get(id)->obj;
  const int frames = static_cast<int>(o.displayed->frames.size());
  if (!o.gifPlaying || frames <= 1) return MoveOutcome::kGoOn;
  if (o.frameStart == 0) o.frameStart = now;
  int64_t shown = o.displayed->frames[std::min(o.frame, frames - 1)].displayMs;
  if (o.frame == 0) shown += o.gifDelay;
  if (static_cast<int64_t>(now - o.frameStart) < shown) return MoveOutcome::kGoOn;
  if (++o.frame >= frames) {
    o.frame = 0;
    if (o.playsLeft > 0 && --o.playsLeft == 0) {
      o.gifPlaying = false;
      Ev().OnAnimationFinished(id);
      MoveOutcome outcome = After(id);
      // Read after the event: a handler that gave it a new picture or text
      // has ended its playback and with it the destroy-at-end.
      if (outcome == MoveOutcome::kGoOn && Get(id)->obj.destroyAtEnd) outcome = Destroy(id);
      if (outcome != MoveOutcome::kGoOn) return outcome;
    }
  }
  StageObject& alive = Get(id)->obj;
  alive.frameStart = now;
  Repaint(alive);
  return MoveOutcome::kGoOn;
}

}  // namespace velkaro
