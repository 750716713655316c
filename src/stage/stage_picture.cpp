// An object's pictures: a new picture, turning with the angle, its width.
#include "media/decode/decode.h"
#include "media/decode/picture_pool.h"
#include "stage/stage_impl.h"

namespace velkaro {

void Stage::Impl::SetDisplayed(StageSlot& s, PicturePtr displayed) {
  Repaint(s.obj);
  s.obj.displayed = std::move(displayed);
  if (s.obj.displayed && s.obj.frame >= static_cast<int>(s.obj.displayed->frames.size()))
    s.obj.frame = 0;
  Reindex(s);
  Repaint(s.obj);
}

void Stage::SetObjectPicture(ObjectId id, std::span<const uint8_t> bytes, int64_t colour) {
  StageSlot* s = impl_->Get(id);
  if (!s) return;
  StageObject& o = s->obj;
  impl_->EndGifPlayback(o);
  // Any colour but the two markers counts by its low 24 bits.
  std::optional<Rgb> transparent;
  if (colour != kNoTransparentColour && colour != kTopLeftTransparent)
    transparent = static_cast<Rgb>(colour) & 0xFFFFFFu;
  PicturePtr decoded = DecodePictureShared(bytes, transparent, colour == kTopLeftTransparent);
  o.source = decoded && decoded->Usable() ? decoded : nullptr;
  impl_->SetDisplayed(*s, o.source ? BuildDisplayedPicture(o.source, o.look) : nullptr);
}

MoveOutcome Stage::Impl::SetAngle(ObjectId id, int degrees) {
  StageSlot* s = Get(id);
  if (!s) return closed ? MoveOutcome::kStageGone : MoveOutcome::kObjectGone;
  StageObject& o = s->obj;
  int angle = NormaliseAngle(degrees);
  if (angle == o.look.angle) return MoveOutcome::kGoOn;
  o.look.angle = angle;
  if (!o.look.rotateFollow || !o.HasPicture()) return MoveOutcome::kGoOn;
  const int w = o.displayed->width, h = o.displayed->height;
  SetDisplayed(*s, BuildDisplayedPicture(o.source, o.look));
  if (!o.HasPicture()) return MoveOutcome::kGoOn;
  // Turn about the centre: halves in whole pixels, as the picture sizes are.
  const int w2 = o.displayed->width, h2 = o.displayed->height;
  // NOLINTNEXTLINE(bugprone-integer-division): whole-pixel halves are meant
  return PlainMove(id, o.x + w / 2 - w2 / 2, o.y + h / 2 - h2 / 2).outcome;
}

void Stage::SetAngle(ObjectId id, int degrees) {
  impl_->SetAngle(id, degrees);
}

int Stage::GetAngle(ObjectId id) const {
  StageSlot* s = impl_->Get(id);
  return s ? s->obj.look.angle : 0;
}

int Stage::GetWidth(ObjectId id) const {
  StageSlot* s = impl_->Get(id);
  return s && s->obj.HasPicture() ? s->obj.displayed->width : 0;
}

void Stage::SetRotateFollow(ObjectId id, bool on) {
  StageSlot* s = impl_->Get(id);
  if (!s || s->obj.look.rotateFollow == on) return;
  s->obj.look.rotateFollow = on;
  if (s->obj.look.angle != 0 && s->obj.source)
    impl_->SetDisplayed(*s, BuildDisplayedPicture(s->obj.source, s->obj.look));
}

void Stage::TurnBy(ObjectId id, int degrees) {
  StageSlot* s = impl_->Get(id);
  if (!s) return;
  // Wide enough that a huge turn cannot overflow before the modulo.
  int64_t target = static_cast<int64_t>(s->obj.look.angle) + degrees;
  impl_->SetAngle(id, static_cast<int>(target % 360));
}

}  // namespace velkaro
