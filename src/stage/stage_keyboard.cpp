// Keyboard control: one bound object, looked at by every tick, moved or
// turned by at most one step per look.
#include <cmath>

#include "stage/stage_impl.h"

namespace velkaro {

void Stage::SetKeyboardControl(const KeyboardControl& binding) {
  Impl& s = *impl_;
  s.lastLook = 0;
  if (binding.id <= 0 || binding.moveStep <= 0) {
    s.SwitchKeyboardOff();
    return;
  }
  s.keyboard = binding;
  if (s.keyboard.moveInterval < 0) s.keyboard.moveInterval = 0;
  if (binding.keyTurnLeft || binding.keyTurnRight) SetRotateFollow(binding.id, true);
}

const KeyboardControl& Stage::KeyboardBinding() const {
  return impl_->keyboard;
}

MoveOutcome Stage::Impl::KeyboardCheck(uint64_t now, const HeldKeys& held) {
  const KeyboardControl& k = keyboard;
  if (k.id <= 0 || k.moveStep <= 0) return MoveOutcome::kGoOn;
  if (static_cast<int64_t>(now) - static_cast<int64_t>(lastLook) <= k.moveInterval)
    return MoveOutcome::kGoOn;
  lastLook = now;
  const int keysInOrder[6] = {k.keyUp,    k.keyDown,     k.keyLeft,
                              k.keyRight, k.keyTurnLeft, k.keyTurnRight};
  for (int movement = 0; movement < 6; ++movement) {
    if (keysInOrder[movement] != 0 && held.IsDown(keysInOrder[movement]))
      return KeyboardStep(movement);
  }
  return MoveOutcome::kGoOn;
}

MoveOutcome Stage::Impl::KeyboardStep(int movement) {
  const ObjectId id = keyboard.id;
  StageSlot* s = Get(id);
  if (!s) {
    SwitchKeyboardOff();
    return MoveOutcome::kGoOn;
  }
  if (!s->obj.HasPicture()) return MoveOutcome::kGoOn;
  StageObject& o = s->obj;
  if (movement >= 4) {
    MoveOutcome outcome = SetAngle(id, o.look.angle + (movement == 4 ? -5 : 5));
    if (outcome == MoveOutcome::kObjectGone) SwitchKeyboardOff();
    return outcome;
  }
  const int step = keyboard.moveStep;
  double x = o.x, y = o.y;
  if (o.look.angle == 0 || !o.look.rotateFollow) {
    static constexpr int kDx[4] = {0, 0, -1, 1}, kDy[4] = {-1, 1, 0, 0};
    x += kDx[movement] * step;
    y += kDy[movement] * step;
  } else {
    // Along the heading: forward, backward, and the two sideways directions.
    static constexpr int kTurn[4] = {0, 0, -90, 90};
    const double d = NormaliseAngle(o.look.angle + kTurn[movement]) * kRadiansPerDegree;
    const double dist = movement == 1 ? -step : step;
    x += dist * std::sin(d);
    y -= dist * std::cos(d);
  }
  if (x == o.x && y == o.y) return MoveOutcome::kGoOn;
  if (!StepRefused(o, Truncate(x), Truncate(y))) {
    MoveOutcome outcome = TestedMove(id, x, y).outcome;
    if (outcome == MoveOutcome::kObjectGone) SwitchKeyboardOff();
    if (outcome != MoveOutcome::kGoOn) return outcome;
  }
  AnimateAfterStep(id);
  return MoveOutcome::kGoOn;
}

// A keyboard step must leave the object wholly on the stage and, with
// blockOnOverlap, clear of everything it could collide with.
bool Stage::Impl::StepRefused(const StageObject& o, int left, int top) {
  if (IsOutside(o, left, top) || BorderBits(o, left, top) != 0) return true;
  return keyboard.blockOnOverlap && FirstOverlapping(o, left, top) != nullptr;
}

void Stage::Impl::AnimateAfterStep(ObjectId id) {
  StageObject& o = Get(id)->obj;
  if (!o.HasPicture()) return;  // a handler may have taken its picture away
  const int frames = static_cast<int>(o.displayed->frames.size());
  if (keyboard.animateOnMove == 1 && !o.gifPlaying) {
    // One more run through the frames, never ending in destruction.
    o.gifPlaying = true;
    o.playsLeft = 1;
    o.destroyAtEnd = false;
  } else if (keyboard.animateOnMove == 2 && frames > 1) {
    o.frame = (o.frame + 1) % frames;
    Repaint(o);
  }
}

}  // namespace velkaro
