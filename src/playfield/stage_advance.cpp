// Timed movement: AutoAdvance, the advance step and the stop.
//
// Paths are accepted and kept with the advance but not followed: the object
// moves in a straight line along its angle, and for the rule that an
// unlimited advance ends once outside it counts as having no path.
#include <cmath>

#include "playfield/stage_impl.h"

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
  o.advance = AdvanceState::kActive;
  o.adv = params;
  o.lastStep = now;
  o.timeLimitEnd = params.timeLimit > 0 ? now + static_cast<uint64_t>(params.timeLimit) : 0;
  o.lastCollidedId = 0;
  ++s->advanceRun;
}

MoveOutcome Stage::Impl::ServeAdvance(ObjectId id, uint64_t now) {
  StageObject& o = Get(id)->obj;
  if (o.advance == AdvanceState::kOff || o.adv.step <= 0) return MoveOutcome::kGoOn;
  // The GIF step's handlers may have hidden it or taken its picture away.
  if (!o.visible || !o.HasPicture()) return MoveOutcome::kGoOn;
  const bool finishedLongEnough =
      o.advance == AdvanceState::kFinished && Since(now, o.lastStep) >= 200;
  const bool timeUp = o.timeLimitEnd != 0 && now >= o.timeLimitEnd;
  if (finishedLongEnough || timeUp) return StopAdvance(id);
  if (o.advance == AdvanceState::kActive && Since(now, o.lastStep) >= o.adv.interval)
    return AdvanceStep(id, now);
  return MoveOutcome::kGoOn;
}

MoveOutcome Stage::Impl::AdvanceStep(ObjectId id, uint64_t now) {
  StageObject* o = &Get(id)->obj;
  const unsigned run = Get(id)->advanceRun;
  const double a = NormaliseAngle(o->look.angle) * kRadiansPerDegree;
  const int step = o->adv.step;
  MoveResult r = TestedMove(id, o->x + step * std::sin(a), o->y - step * std::cos(a));
  if (r.outcome != MoveOutcome::kGoOn) return r.outcome;
  // A handler may have stopped or restarted the advance: the step is then over.
  o = &Get(id)->obj;
  if (o->advance != AdvanceState::kActive || Get(id)->advanceRun != run) return MoveOutcome::kGoOn;
  const AdvanceParams& p = o->adv;
  const bool outside = r.flags & 1, border = r.flags & 2, touched = r.flags & 4;
  const bool unlimited = p.distance == 0 && o->timeLimitEnd == 0;
  if ((p.borderStopMode == 1 && border) || (p.borderStopMode != 0 && outside) ||
      (p.stopOnCollision && touched) || (outside && unlimited))
    return StopAdvance(id);
  o->lastStep = now;
  if (p.distance > 0) {
    o->adv.distance -= step;
    if (o->adv.distance <= 0) o->advance = AdvanceState::kFinished;
  }
  return MoveOutcome::kGoOn;
}

MoveOutcome Stage::Impl::StopAdvance(ObjectId id) {
  StageSlot* s = Get(id);
  if (!s) return After(id);
  StageObject& o = s->obj;
  if (o.advance == AdvanceState::kOff) return MoveOutcome::kGoOn;
  const bool destroy = o.adv.destroyOnStop;
  o.advance = AdvanceState::kOff;
  o.adv = AdvanceParams{};
  o.timeLimitEnd = 0;
  o.lastStep = 0;
  o.lastCollidedId = 0;
  Ev().OnAdvanceStopped(id);
  MoveOutcome outcome = After(id);
  if (outcome != MoveOutcome::kGoOn || !destroy) return outcome;
  return Destroy(id);
}

}  // namespace velkaro
