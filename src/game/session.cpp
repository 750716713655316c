/*
 * Wires one running game together. Start builds the font text renderer and then the Session, whose
 * constructor builds the window on a tick clock and binds the rules to its stage. Input goes to
 * the window first. Ticks come from a TickSchedule, and while each one runs the tick clock is
 * pinned to that tick's time. The view methods read the counters and objects back from the stage.
 */
#include "game/session.h"

#include <climits>

#include "game/drawn_texts.h"
#include "game/object_kinds.h"
#include "media/text/font_text_renderer.h"

namespace velkaro {
namespace {

// The tests run in order, so an object that matches several of them gets the first match; the
// banner and ship tags are checked only after the mine, bullet and explosion tests.
SeenKind KindOf(const StageObject& o) {
  if (IsDroppedMine(o)) return SeenKind::kDroppedMine;
  if (IsEnemyBullet(o)) return SeenKind::kEnemyBullet;
  if (IsExplosion(o)) return SeenKind::kExplosion;
  if (o.tag == tags::kBanner) return SeenKind::kBanner;
  if (o.tag == tags::kShip) return SeenKind::kShip;
  if (IsSubmarine(o)) return SeenKind::kSubmarine;
  return SeenKind::kOther;
}

}  // namespace

std::unique_ptr<Session> Session::Start(const Clock& clock, SoundPlayer& sound,
                                        std::string& error) {
  std::unique_ptr<TextRenderer> text = CreateFontTextRenderer(TextsTheGameDraws(), error);
  // Without a renderer no window can be built, so Start returns nullptr.
  if (!text) return nullptr;
  return std::make_unique<Session>(std::move(text), clock, sound);
}

// Member order matters: text_ is declared before window_, so *text_ exists when the window is
// built, and ticks_ starts from the host clock's time at construction.
Session::Session(std::unique_ptr<TextRenderer> text, const Clock& clock, SoundPlayer& sound,
                 const GameMaker& makeGame)
    : hostClock_(clock),
      clock_(clock),
      text_(std::move(text)),
      window_(clock_, sound, *text_),
      ticks_(clock.NowMs()) {
  Stage& stage = window_.GetStage();
  // Without a maker the plain Game is built, and OnWindowReady runs only once game_ is set.
  game_ = makeGame ? makeGame(stage, window_.GetTemplates(), clock_)
                   : std::make_unique<Game>(stage, window_.GetTemplates(), clock_);
  game_->OnWindowReady();
}

// The window's own keys stop here; every other key goes straight to the
// stage's key event, whose handler is the rule.
KeyResult Session::KeyDown(int virtualKey, int modifiers) {
  // Only a key the window delivers reaches the stage, and the host gets the result either way.
  const KeyResult result = RouteKey(virtualKey, modifiers);
  if (result == KeyResult::kDelivered) GetStage().KeyDown(virtualKey, modifiers);
  return result;
}

std::optional<std::string> Session::MouseDown(bool leftButton, int x, int y) {
  if (!window_.MouseDown(leftButton, x, y)) return std::nullopt;
  return window_.LinkTarget();
}

void Session::RunDueTicks(const HeldKeys& held) {
  // The host time is read once, so ticks that fall due while this loop runs wait for the next
  // call.
  const uint64_t now = hostClock_.NowMs();
  for (;;) {
    // Any work by the next tick keeps that tick; when it is, is no matter.
    const std::optional<uint64_t> work = window_.NextWorkAt(ticks_.NextTick());
    // With no pending work, UINT64_MAX lets the schedule pass over every tick up to now.
    ticks_.SkipBefore(work ? *work : UINT64_MAX, now);
    const std::optional<uint64_t> tick = ticks_.TakeDue(now);
    if (!tick) return;
    // The window ticks with the clock pinned to the tick's own time, so a late tick still sees its
    // scheduled time.
    clock_.Pin(*tick);
    window_.Tick(held);
    clock_.Unpin();
  }
}

std::optional<uint64_t> Session::NextTickWithWork() const {
  const std::optional<uint64_t> work = window_.NextWorkAt(ticks_.NextTick());
  // With no pending work there is no tick to wake for.
  if (!work) return std::nullopt;
  return ticks_.FirstAtOrAfter(*work);
}

FrameUpdate Session::Present() {
  std::vector<Rect> changed = window_.Present();
  return {window_.Frame(), window_.FrameStride(), std::move(changed)};
}

std::string Session::ScoreText() const {
  return GetStage().GetObjectText(game_->ScoreCounterObject());
}

std::string Session::KillsText() const {
  return GetStage().GetObjectText(game_->KillCounterObject());
}

std::vector<SeenObject> Session::Objects() const {
  const Stage& stage = GetStage();
  std::vector<SeenObject> seen;
  for (ObjectId id : stage.Ids()) {
    const StageObject* o = stage.Find(id);
    if (!o) continue;
    seen.push_back({id, KindOf(*o), o->x, o->y, o->type == kTypeEntered});
  }
  return seen;
}

ObjectId Session::LastId() const {
  return GetStage().LastId();
}

}  // namespace velkaro
