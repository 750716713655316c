// The collision test of a tested move. The rule walks the list from its end
// and reports the first object of the mover's layer that overlaps it; as the
// list is ascending (layer, id), that is the overlapping candidate of the same
// layer with the highest id, which the grid finds without walking the list.
#include <algorithm>

#include "stage/collision/picture_masks.h"
#include "stage/stage_impl.h"

namespace velkaro {

void Stage::Impl::Reindex(StageSlot& s) {
  const StageObject& o = s.obj;
  if (o.collideAllowed && o.HasPicture())
    grid.Update(s.filed, &s, o.id, o.layer, o.type, RectOf(o));
  else
    grid.Remove(s.filed);
}

void Stage::Impl::Unindex(StageSlot& s) {
  grid.Remove(s.filed);
}

StageSlot* Stage::Impl::FirstOverlapping(const StageObject& mover, int left, int top) {
  if (!mover.HasPicture()) return nullptr;
  const Picture& mp = *mover.displayed;
  const Rect area{left, top, mp.width, mp.height};
  // Settings first, then rectangles; pixels only for what is left.
  candidates.clear();
  grid.ForEachOther(mover.layer, mover.type, area, [&](const GridEntry& e) {
    if (e.id != mover.id && e.layer == mover.layer && e.type != mover.type && e.Meets(area))
      candidates.push_back(e.slot);
  });
  std::sort(candidates.begin(), candidates.end(),
            [](StageSlot* a, StageSlot* b) { return a->obj.id > b->obj.id; });
  candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
  const Frame& mf = FrameAt(mp, mover.frame);
  for (StageSlot* c : candidates) {
    const Picture& op = *c->obj.displayed;
    if (SolidsOverlap(mp, mf, left, top, op, FrameAt(op, c->obj.frame), c->obj.Left(),
                      c->obj.Top()))
      return c;
  }
  return nullptr;
}

MoveOutcome Stage::Impl::CollisionTest(ObjectId id, int leftBefore, int topBefore, int& flags) {
  StageSlot* s = Get(id);
  if (!s || !s->obj.HasPicture()) return After(id);
  StageObject& o = s->obj;
  if (!o.collideAllowed) {
    o.lastCollidedId = 0;
    return MoveOutcome::kGoOn;
  }
  StageSlot* partner = FirstOverlapping(o, o.Left(), o.Top());
  if (!partner) {
    o.lastCollidedId = 0;
    return MoveOutcome::kGoOn;
  }
  flags |= 4;
  const ObjectId other = partner->obj.id;
  if (other == o.lastCollidedId) return MoveOutcome::kGoOn;  // still the same partner
  o.lastCollidedId = other;
  if (o.collidedSound && !o.collidedSound->empty()) sound.Play(o.collidedSound);
  Ev().OnObjectCollided(id, leftBefore, topBefore, other);
  return After(id);
}

}  // namespace velkaro
