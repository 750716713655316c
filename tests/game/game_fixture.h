#pragma once
// A whole game with no window: a virtual clock, scripted held keys, silent
// sound that remembers what it was asked to play, the real text renderer and
// the real templates. Shared by the game's scenario tests.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "form/branding.h"
#include "form/templates.h"
#include "game/game.h"
#include "game/object_kinds.h"
#include "game/session.h"
#include "media/sound/sound_player.h"
#include "media/text/font_text_renderer.h"
#include "stage/key_codes.h"
#include "stage/stage.h"
#include "stage/time/clock.h"
#include "support/recording_sound.h"

namespace velkaro::testing_game {

using testing::RecordingSound;

// What the stage raised, in order, as the game saw it.
struct Event {
  enum Kind { kMoved, kCrossed, kCollided, kStopped, kWillDestroy, kAnimationDone } kind;
  ObjectId id = 0;
  int a = 0, b = 0;    // left/top, or left/top before a collision
  ObjectId other = 0;  // the collided object
  uint64_t at = 0;     // the clock when it was raised
};

// The real game, with the stage's events also written down for the tests.
// Hooks let a test look at the stage just before or after a handler runs.
class RecordingGame : public Game {
 public:
  RecordingGame(Stage& stage, Templates& templates, const Clock& clock)
      : Game(stage, templates, clock), clock_(clock) {}

  void OnObjectPositionChanged(ObjectId id, int left, int top) override {
    if (recordMoves) events.push_back({Event::kMoved, id, left, top, 0, clock_.NowMs()});
    Game::OnObjectPositionChanged(id, left, top);
    if (afterMove) afterMove(id, left, top);
  }
  void OnObjectCrossedBoundary(ObjectId id) override {
    events.push_back({Event::kCrossed, id, 0, 0, 0, clock_.NowMs()});
    if (beforeCrossed) beforeCrossed(id);
    Game::OnObjectCrossedBoundary(id);
    if (afterCrossed) afterCrossed(id);
  }
  void OnObjectCollided(ObjectId active, int left, int top, ObjectId other) override {
    events.push_back({Event::kCollided, active, left, top, other, clock_.NowMs()});
    if (beforeCollided) beforeCollided(active, other);
    Game::OnObjectCollided(active, left, top, other);
  }
  void OnAdvanceStopped(ObjectId id) override {
    events.push_back({Event::kStopped, id, 0, 0, 0, clock_.NowMs()});
  }
  void OnWillDestroy(ObjectId id) override {
    events.push_back({Event::kWillDestroy, id, 0, 0, 0, clock_.NowMs()});
  }
  void OnAnimationFinished(ObjectId id) override {
    events.push_back({Event::kAnimationDone, id, 0, 0, 0, clock_.NowMs()});
  }

  std::vector<Event> EventsOf(ObjectId id, Event::Kind kind) const {
    std::vector<Event> out;
    for (const auto& e : events)
      if (e.id == id && e.kind == kind) out.push_back(e);
    return out;
  }

  bool recordMoves = true;
  std::vector<Event> events;
  std::function<void(ObjectId, int, int)> afterMove;
  std::function<void(ObjectId)> beforeCrossed, afterCrossed;
  std::function<void(ObjectId, ObjectId)> beforeCollided;

 private:
  const Clock& clock_;
};

class GameTest : public ::testing::Test {
 protected:
  static constexpr int kW = kClientWidth, kH = kClientHeight;

  void SetUp() override {
    std::string error;
    auto text = CreateFontTextRenderer(error);
    ASSERT_NE(text, nullptr) << error;
    text_ = text.get();
    session_ = std::make_unique<Session>(std::move(text), clock_, sound_,
                                         [this](Stage& s, Templates& t, const Clock& c) {
                                           auto game = std::make_unique<RecordingGame>(s, t, c);
                                           game_ = game.get();
                                           return game;
                                         });
    stage_ = &session_->GetStage();
    templates_ = &session_->GetTemplates();
  }

  Stage& stage() { return *stage_; }
  RecordingGame& game() { return *game_; }
  Template& Tmpl(TemplateId id) { return (*templates_)[id]; }

  // One 5 ms tick of the stage timer.
  void Tick() {
    clock_.Advance(5);
    session_->Tick(keys_);
  }
  void TickFor(int ms) {
    for (int t = 0; t < ms; t += 5) Tick();
  }
  // Ticks until `done` holds or `limitMs` have passed; true when it held.
  bool TickUntil(const std::function<bool()>& done, int limitMs) {
    for (int t = 0; t < limitMs; t += 5) {
      if (done()) return true;
      Tick();
    }
    return done();
  }
  void Press(int key) { stage_->KeyDown(key, 0); }

  const StageObject* Obj(ObjectId id) const { return stage_->Find(id); }

  std::vector<ObjectId> Tagged(const std::string& tag) const {
    std::vector<ObjectId> out;
    for (ObjectId id : stage_->Ids())
      if (stage_->GetTag(id) == tag) out.push_back(id);
    return out;
  }
  std::vector<ObjectId> Matching(bool (*kind)(const StageObject&)) const {
    std::vector<ObjectId> out;
    for (ObjectId id : stage_->Ids())
      if (kind(*stage_->Find(id))) out.push_back(id);
    return out;
  }
  std::vector<ObjectId> DroppedMines() const { return Matching(IsDroppedMine); }
  std::vector<ObjectId> Submarines() const { return Matching(IsSubmarine); }
  void ClearSubmarines() {
    for (ObjectId id : Submarines()) stage_->DestroyObjects({id});
  }
  void StartGameWithoutSubmarines() {
    Press(vk::kF2);
    ClearSubmarines();
  }

  // A submarine made as the game makes one, but with a chosen picture member,
  // fire position, place and speed.
  ObjectId PlaceSubmarine(int member, const std::string& firePosition, int x, int y,
                          int interval = 5, int type = kTypeEntering) {
    const ObjectId s = stage_->CreateObject(Tmpl(TemplateId::kSubmarine), 0, 0, true);
    stage_->SetTypeValue(s, type);
    stage_->SetObjectPicture(s, game_->State().enemyPictures[member - 1], -2);
    stage_->SetRotateFollow(s, false);
    stage_->SetTag(s, firePosition);
    stage_->SetAngle(s, member % 2 == 1 ? 270 : 90);
    stage_->MoveObject(s, x, y, true);
    if (interval > 0) {
      AdvanceParams advance;
      advance.step = 2;
      advance.interval = interval;
      advance.distance = kW + 128;
      stage_->AutoAdvance(s, advance);
    }
    return s;
  }
  // A bullet rising as the game fires one, or one that stays where it is.
  ObjectId PlaceBullet(int x, int y, bool moving = true) {
    if (moving) return game_->LaunchEnemyBullet(x, y);
    const ObjectId b =
        stage_->CreateObject(Tmpl(TemplateId::kBullet), x, y, true, tags::kEnemyBullet);
    stage_->SetTypeValue(b, kTypeEntered);
    return b;
  }

  ManualClock clock_{1000000};
  HeldKeys keys_;  // held at every tick
  RecordingSound sound_;
  std::unique_ptr<Session> session_;
  TextRenderer* text_ = nullptr;
  Templates* templates_ = nullptr;
  Stage* stage_ = nullptr;
  RecordingGame* game_ = nullptr;
};

}  // namespace velkaro::testing_game
