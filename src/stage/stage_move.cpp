// The plain move (position events only) and the tested move (then the
// outside, border and collision tests). Every event may destroy the object or
// close the stage; the move then ends without touching the object again.
#include "stage/stage_impl.h"

namespace velkaro {

void Stage::Impl::Relocate(StageSlot& s, double x, double y) {
  Rect before = RectOf(s.obj);
  s.obj.x = x;
  s.obj.y = y;
  if (s.obj.visible && s.obj.HasPicture()) {
    Rect after = RectOf(s.obj);
    // A short move dirties one rectangle instead of two overlapping ones.
    if (before.Intersect(after).Empty()) {
      AddDirty(before);
      AddDirty(after);
    } else {
      AddDirty(before.Union(after));
    }
  }
  Reindex(s);
}

MoveResult Stage::Impl::PlainMove(ObjectId id, double x, double y) {
  MoveResult r;
  StageSlot* s = Get(id);
  if (!s) {
    r.outcome = closed ? MoveOutcome::kStageGone : MoveOutcome::kObjectGone;
    return r;
  }
  const int left = Truncate(x), top = Truncate(y);
  if (left == s->obj.Left() && top == s->obj.Top()) {
    s->obj.x = x;  // less than a pixel: stored silently
    s->obj.y = y;
    return r;
  }
  bool allowed = Ev().OnPositionChanging(id, left, top);
  if ((r.outcome = After(id)) != MoveOutcome::kGoOn || !allowed) return r;
  Relocate(*Get(id), x, y);
  r.changed = true;
  Ev().OnObjectPositionChanged(id, left, top);
  r.outcome = After(id);
  return r;
}

MoveResult Stage::Impl::TestedMove(ObjectId id, double x, double y) {
  StageSlot* s = Get(id);
  if (!s) return PlainMove(id, x, y);
  const int leftBefore = s->obj.Left(), topBefore = s->obj.Top();
  MoveResult r = PlainMove(id, x, y);
  if (r.outcome != MoveOutcome::kGoOn || !r.changed) return r;
  s = Get(id);
  if (IsOutside(s->obj, s->obj.Left(), s->obj.Top())) {
    r.flags |= 1;
    Ev().OnObjectCrossedBoundary(id);
    if ((r.outcome = After(id)) != MoveOutcome::kGoOn) return r;
  } else if (int bits = BorderBits(s->obj, s->obj.Left(), s->obj.Top())) {
    r.flags |= 2;
    Ev().OnBorderTouched(id, leftBefore, topBefore, bits);
    if ((r.outcome = After(id)) != MoveOutcome::kGoOn) return r;
  }
  r.outcome = CollisionTest(id, leftBefore, topBefore, r.flags);
  return r;
}

void Stage::MoveObject(ObjectId id, int x, int y, bool tested) {
  if (tested)
    impl_->TestedMove(id, x, y);
  else
    impl_->PlainMove(id, x, y);
}

}  // namespace velkaro
