// Creating, destroying, classifying, tagging and showing objects.
#include <algorithm>

#include "stage/stage_impl.h"

namespace velkaro {

namespace {

void PlaySound(SoundPlayer& player, const SharedBytes& bytes) {
  if (bytes && !bytes->empty()) player.Play(bytes);
}

// What a new object takes over from its template, besides its place.
void TakeOver(StageObject& o, const Template& t, uint64_t now) {
  o.type = t.type;
  o.text = t.text;
  o.textColor = t.textColor;
  o.font = t.font;
  o.source = t.builtPicture;
  o.gifPlaying = t.playGif;
  o.gifDelay = std::max(0, t.gifDelay);
  o.playsLeft = t.gifAutoDestroy;
  o.destroyAtEnd = t.gifAutoDestroy >= 1;
  o.look = t.look;
  o.look.angle = NormaliseAngle(t.look.angle);
  o.alpha = std::clamp(t.alpha, 0, 100);
  o.layer = t.layer;
  o.collideAllowed = t.collideAllowed;
  o.destroySound = t.destroySound;
  o.collidedSound = t.collidedSound;
  o.expiry = t.existTime > 0 ? now + static_cast<uint64_t>(t.existTime) : 0;
}

// A typeface name is kept below 32 bytes as the system counts them (GBK:
// 1 for ASCII, 2 for every other character).
bool FaceNameFits(const std::string& face) {
  size_t bytes = 0;
  for (unsigned char c : face) {
    if (c < 0x80)
      bytes += 1;
    else if ((c & 0xC0) != 0x80)
      bytes += 2;  // lead byte of a UTF-8 sequence
  }
  return !face.empty() && bytes < 32;
}

}  // namespace

ObjectId Stage::CreateObject(const Template& t, int x, int y, bool visible,
                             const std::string& tag) {
  auto slot = std::make_unique<StageSlot>();
  StageObject& o = slot->obj;
  o.id = ++impl_->lastId;
  o.x = x;
  o.y = y;
  o.visible = visible;
  o.tag = tag;
  TakeOver(o, t, impl_->Now());
  o.displayed = o.source ? BuildDisplayedPicture(o.source, o.look) : nullptr;
  // After every object of a lower or equal layer.
  auto at = std::upper_bound(impl_->order.begin(), impl_->order.end(), o.layer,
                             [](int layer, StageSlot* s) { return layer < s->obj.layer; });
  impl_->order.insert(at, slot.get());
  StageSlot& s = *slot;
  impl_->byId.emplace(o.id, std::move(slot));
  impl_->Reindex(s);
  impl_->Repaint(s.obj);
  PlaySound(impl_->sound, t.createSound);
  return s.obj.id;
}

MoveOutcome Stage::Impl::Destroy(ObjectId id) {
  StageSlot* s = Get(id);
  if (!s) return closed ? MoveOutcome::kStageGone : MoveOutcome::kObjectGone;
  // A destroy handler that destroys its own object removes it at once rather
  // than announcing the same destruction again and again.
  if (s->dying) {
    Remove(id);
    return MoveOutcome::kObjectGone;
  }
  s->dying = true;
  Ev().OnWillDestroy(id);
  if (closed) {
    if (StageSlot* still = Get(id)) still->dying = false;
    return MoveOutcome::kStageGone;
  }
  if (Get(id)) Remove(id);  // the handler may have destroyed it already
  return MoveOutcome::kObjectGone;
}

void Stage::Impl::Remove(ObjectId id) {
  auto it = byId.find(id);
  StageSlot& s = *it->second;
  order.erase(order.begin() + static_cast<ptrdiff_t>(IndexOf(s.obj)));
  Unindex(s);
  Repaint(s.obj);
  SharedBytes farewell = s.obj.destroySound;
  byId.erase(it);
  PlaySound(sound, farewell);
}

void Stage::DestroyObjects(std::initializer_list<ObjectId> ids) {
  for (ObjectId id : ids) {
    if (impl_->Destroy(id) == MoveOutcome::kStageGone) return;
  }
}

void Stage::DestroyAllObjects() {
  // Objects that destroy handlers create while the stage is being cleared
  // are left alone, so such a handler cannot keep the clearing going for ever.
  const ObjectId newest = impl_->lastId;
  size_t i = 0;
  while (!impl_->closed && i < impl_->order.size()) {
    ObjectId id = impl_->order[i]->obj.id;
    if (id > newest) {
      ++i;
      continue;
    }
    impl_->Destroy(id);
    i = 0;
  }
}

void Stage::SetTypeValue(ObjectId id, int value) {
  StageSlot* s = impl_->Get(id);
  if (!s) return;
  s->obj.type = value;
  impl_->Reindex(*s);  // the collision grid filters by type
}

int Stage::GetTypeValue(ObjectId id) const {
  StageSlot* s = impl_->Get(id);
  return s ? s->obj.type : 0;
}

void Stage::SetVisible(ObjectId id, bool visible) {
  StageSlot* s = impl_->Get(id);
  if (!s || s->obj.visible == visible) return;
  s->obj.visible = true;  // so that the area is repainted whichever way it goes
  impl_->Repaint(s->obj);
  s->obj.visible = visible;
}

void Stage::SetTag(ObjectId id, const std::string& tag) {
  if (StageSlot* s = impl_->Get(id)) s->obj.tag = tag;
}

std::string Stage::GetTag(ObjectId id) const {
  StageSlot* s = impl_->Get(id);
  return s ? s->obj.tag : std::string();
}

int Stage::GetLeft(ObjectId id) const {
  StageSlot* s = impl_->Get(id);
  return s ? s->obj.Left() : 0;
}

int Stage::GetTop(ObjectId id) const {
  StageSlot* s = impl_->Get(id);
  return s ? s->obj.Top() : 0;
}

void Stage::Impl::EndGifPlayback(StageObject& o) {
  o.gifPlaying = false;
  o.playsLeft = 0;
  o.destroyAtEnd = false;
  o.gifDelay = 0;
  o.frame = 0;
  o.frameStart = 0;
}

void Stage::SetObjectText(ObjectId id, const std::string& text, const std::optional<FontSpec>& font,
                          const std::optional<Rgb>& colour) {
  StageSlot* s = impl_->Get(id);
  if (!s) return;
  StageObject& o = s->obj;
  o.text = text;
  if (font) {
    o.font = *font;
    if (!FaceNameFits(o.font->face)) o.font->face = "宋体";
  }
  if (colour) o.textColor = *colour & 0xFFFFFFu;
  o.source = text.empty() ? nullptr : impl_->text.Render(text, o.font, o.textColor);
  impl_->EndGifPlayback(o);
  impl_->SetDisplayed(*s, o.source ? BuildDisplayedPicture(o.source, o.look) : nullptr);
}

std::string Stage::GetObjectText(ObjectId id) const {
  StageSlot* s = impl_->Get(id);
  return s ? s->obj.text : std::string();
}

}  // namespace velkaro
