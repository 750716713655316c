// Timed movement: AutoAdvance, the advance step and the stop.
//
// Quirk: paths are accepted but not followed: the object moves in a straight
// line along its angle, and for the rule that an unlimited advance ends once
// outside it counts as having no path.
#include <cmath>

#include "stage/stage_impl.h"

namespace velkaro {

namespace {
int64_t Since(uint64_t now, uint64_t then) {
  return static_cast<int64_t>(now) - static_cast<int64_t>(then);
}
}  // namespace

void Stage::AutoAdvance(ObjectId id, const AdvanceParams& params) {
  StageSlot* s = impl_->Get(id);
  if (params.step <= 0 || !s || !s->obj.HasPicture()) return;
  StageObject& o = s->obj;
  const uint64_t now = impl_->Now();
  o.advanceState = AdvanceState::kActive;
  o.advanceParams = params;
  o.lastStep = now;
  o.timeLimitEnd = params.timeLimit > 0 ? now + static_cast<uint64_t>(params.timeLimit) : 0;
  o.lastCollidedId = 0;
  ++s->advanceRun;
}

MoveOutcome Stage::Impl::ServeAdvance(ObjectId id, uint64_t now) {
  StageObject& o = Get(id)->obj;
  if (o.advanceState == AdvanceState::kOff || o.advanceParams.step <= 0) return MoveOutcome::kGoOn;
  // The GIF step's handlers may have hidden it or taken its picture away.
  if (!o.visible || !o.HasPicture()) return MoveOutcome::kGoOn;
  const bool finishedLongEnough =
      o.advanceState == AdvanceState::kFinished && Since(now, o.lastStep) >= 200;
  const bool timeUp = o.timeLimitEnd != 0 && now >= o.timeLimitEnd;
  if (finishedLongEnough || timeUp) return StopAdvance(id);
  if (o.advanceState == AdvanceState::kActive && Since(now, o.lastStep) >= o.advanceParams.interval)
    return AdvanceStep(id, now);
  return MoveOutcome::kGoOn;
}

MoveOutcome Stage::Impl::AdvanceStep(ObjectId id, uint64_t now) {
  StageObject* o = &Get(id)->obj;
  const unsigned run = Get(id)->advanceRun;
  const double a = NormaliseAngle(o->look.angle) * kRadiansPerDegree;
  const int step = o->advanceParams.step;
  MoveResult r = TestedMove(id, o->x + step * std::sin(a), o->y - step * std::cos(a));
  if (r.outcome != MoveOutcome::kGoOn) return r.outcome;
  // A handler may have stopped or restarted the advance: the step is then over.
  o = &Get(id)->obj;
  if (o->advanceState != AdvanceState::kActive || Get(id)->advanceRun != run)
    return MoveOutcome::kGoOn;
  const AdvanceParams& p = o->advanceParams;
  const bool outside = r.flags & 1, border = r.flags & 2, touched = r.flags & 4;
  const bool unlimited = p.distance == 0 && o->timeLimitEnd == 0;
  if ((p.borderStopMode == kStopTouchingOrOutside && border) ||
      (p.borderStopMode != kNeverStop && outside) || (p.stopOnCollision && touched) ||
      (outside && unlimited))
    return StopAdvance(id);
  o->lastStep = now;
  if (p.distance > 0) {
    o->advanceParams.distance -= step;
    if (o->advanceParams.distance <= 0) o->advanceState = AdvanceState::kFinished;
  }
  return MoveOutcome::kGoOn;
}

MoveOutcome Stage::Impl::StopAdvance(ObjectId id) {
  StageSlot* s = Get(id);
  if (!s) return After(id);
  StageObject& o = s->obj;
  if (o.advanceState == AdvanceState::kOff) return MoveOutcome::kGoOn;
  const bool destroy = o.advanceParams.destroyOnStop;
  o.advanceState = AdvanceState::kOff;
  o.advanceParams = AdvanceParams{};
  o.timeLimitEnd = 0;
  o.lastStep = 0;
  o.lastCollidedId = 0;
  Ev().OnAdvanceStopped(id);
  MoveOutcome outcome = After(id);
  if (outcome != MoveOutcome::kGoOn || !destroy) return outcome;
  return Destroy(id);
}

}  // namespace velkaro
