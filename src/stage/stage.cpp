/*
 * Implements Stage mostly as thin calls into Impl, plus Impl's helpers for id lookup, list
 * position and move outcomes. Get and After let callers recheck an object after events that may
 * have destroyed it or closed the stage.
 */
#include "stage/stage.h"

#include <algorithm>
#include <cmath>

#include "stage/stage_impl.h"

namespace velkaro {

namespace {
KeyboardControl KeyboardOff() {
  // A zero step and interval mean keyboard control is off; both the constructor and
  // SwitchKeyboardOff use this.
  KeyboardControl k;
  k.moveStep = 0;
  k.moveInterval = 0;
  return k;
}
}  // namespace

Rect RectOf(const StageObject& o) {
  if (!o.HasPicture()) return {};
  return Rect{o.Left(), o.Top(), o.displayed->width, o.displayed->height};
}

int NormaliseAngle(int degrees) {
  // C++ % keeps the sign: -90 stays -90 and is shifted to 270, while 720 gives 0.
  int a = degrees % 360;
  return a < 0 ? a + 360 : a;
}

Stage::Impl::Impl(int w, int h, const Clock& c, SoundPlayer& s, TextRenderer& t)
    : width(w), height(h), clock(c), sound(s), text(t), grid(w, h), keyboard(KeyboardOff()) {}

StageSlot* Stage::Impl::Get(ObjectId id) const {
  // Ids are positive, so 0 or less finds nothing without a lookup.
  if (id <= 0) return nullptr;
  auto it = byId.find(id);
  return it == byId.end() ? nullptr : it->second.get();
}

MoveOutcome Stage::Impl::After(ObjectId id) const {
  // A closed stage is reported before a missing object.
  if (closed) return MoveOutcome::kStageGone;
  return Get(id) ? MoveOutcome::kGoOn : MoveOutcome::kObjectGone;
}

size_t Stage::Impl::IndexOf(const StageObject& o) const {
  // order is sorted by layer, then id, so this gives the position where o sits or would be
  // inserted.
  auto it =
      std::lower_bound(order.begin(), order.end(), &o, [](StageSlot* a, const StageObject* b) {
        return a->obj.layer != b->layer ? a->obj.layer < b->layer : a->obj.id < b->id;
      });
  return static_cast<size_t>(it - order.begin());
}

void Stage::Impl::SwitchKeyboardOff() {
  keyboard = KeyboardOff();
}

Stage::Stage(int width, int height, const Clock& clock, SoundPlayer& sound, TextRenderer& text)
    : impl_(std::make_unique<Impl>(width, height, clock, sound, text)) {
  // Because the colour's top byte is set, PrepareBackground fills the whole background with
  // kFaceColour and draws no picture.
  impl_->PrepareBackground(nullptr, 0, 0xFF000000u);
}

Stage::~Stage() = default;

void Stage::SetEvents(StageEvents* events) {
  // A null pointer installs noEvents instead.
  impl_->events = events ? events : &impl_->noEvents;
}

int Stage::Width() const {
  return impl_->width;
}
int Stage::Height() const {
  return impl_->height;
}

void Stage::Close() {
  impl_->closed = true;
}
bool Stage::IsClosed() const {
  return impl_->closed;
}

void Stage::KeyDown(int keyCode, int modifiers) {
  impl_->Ev().OnStageKeyDown(keyCode, modifiers);
}

const StageObject* Stage::Find(ObjectId id) const {
  StageSlot* s = impl_->Get(id);
  return s ? &s->obj : nullptr;
}

std::vector<ObjectId> Stage::Ids() const {
  std::vector<ObjectId> ids;
  ids.reserve(impl_->order.size());
  for (const StageSlot* s : impl_->order) ids.push_back(s->obj.id);
  return ids;
}

size_t Stage::ObjectCount() const {
  return impl_->order.size();
}
ObjectId Stage::LastId() const {
  return impl_->lastId;
}

}  // namespace velkaro
