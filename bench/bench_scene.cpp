#include "bench_scene.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "form/branding.h"
#include "form/builtin_assets.h"
#include "game/object_kinds.h"
#include "media/text/font_text_renderer.h"
#include "stage/key_codes.h"

namespace velkaro::bench {

TextRenderer& SharedTextRenderer() {
  static std::unique_ptr<TextRenderer> text = [] {
    std::string error;
    std::unique_ptr<TextRenderer> made = CreateFontTextRenderer(error);
    if (!made) {
      std::fprintf(stderr, "velkaro-bench: %s\n", error.c_str());
      std::exit(1);
    }
    return made;
  }();
  return *text;
}

// ---- The typical running game ----

TypicalGame::TypicalGame() {
  std::string error;
  session_ = Session::Start(clock_, sound_, error);
  if (!session_) {
    std::fprintf(stderr, "velkaro-bench: %s\n", error.c_str());
    std::exit(1);
  }
  window_ = &session_->Window();
  game_ = &session_->GetGame();
  KeepTypical();
}

// A mine as Space drops it, but anywhere over the sea.
ObjectId TypicalGame::AddMine() {
  Stage& stage = GetStage();
  const Template& t = window_->GetTemplates()[TemplateId::kMine];
  const ObjectId m = stage.CreateObject(t, static_cast<int>(Next() % 583),
                                        56 + static_cast<int>(Next() % 290), true, tags::kMine);
  stage.TurnBy(m, 180);
  AdvanceParams p;
  p.step = 1;
  p.interval = 10;
  p.stopOnCollision = true;
  p.borderStopMode = kStopWhollyOutside;
  p.destroyOnStop = true;
  stage.AutoAdvance(m, p);
  return m;
}

// A bullet as a submarine fires it, rising to the ship's level; never under
// the ship itself, so that the benchmark's game goes on.
void TypicalGame::AddBullet() {
  int x = static_cast<int>(Next() % 500);
  if (x > 220) x += 130;  // skip the ship's columns (267..331) with a margin
  const int y = 80 + static_cast<int>(Next() % 270);
  game_->LaunchEnemyBullet(x % 587, y);
}

void TypicalGame::KeepTypical() {
  Stage& stage = GetStage();
  if (!game_->IsPlaying()) session_->KeyDown(vk::kF2, 0);
  int mines = 0, bullets = 0, explosions = 0, submarines = 0;
  for (ObjectId id : stage.Ids()) {
    const StageObject* o = stage.Find(id);
    if (o->tag == tags::kMine)
      mines += IsDroppedMine(*o);
    else if (IsEnemyBullet(*o))
      ++bullets;
    // Every sunk submarine brings an explosion and sometimes two new
    // submarines: the surplus goes, so the scene stays the same size.
    else if (IsExplosion(*o) && ++explosions > kExplosions)
      stage.DestroyObjects({id});
    else if (IsSubmarine(*o) && ++submarines > kSubmarines)
      stage.DestroyObjects({id});
  }
  for (; mines < kMines; ++mines) AddMine();
  for (; bullets < kBullets; ++bullets) AddBullet();
  for (; explosions < kExplosions; ++explosions) {
    const ObjectId m = AddMine();  // an explosion goes where a mine was
    game_->SpawnExplosionAt(m);
    stage.DestroyObjects({m});
  }
}

// One whole tick every time, even one the hosts' schedule would skip as
// idle: the figure is the cost of a tick, not of 5 ms of game time.
void TypicalGame::Tick() {
  clock_.Advance(kTickMs);
  session_->Tick(HeldKeys{});
}

// ---- The mine field ----

MineField::MineField(int mines) {
  TextRenderer& text = SharedTextRenderer();
  templates_ = std::make_unique<Templates>(text);
  stage_ = std::make_unique<Stage>(kClientWidth, kClientHeight, clock_, sound_, text);
  stage_->SetEvents(this);
  unsigned rng = 1;
  auto next = [&rng] { return rng = rng * 1103515245u + 12345u; };
  for (int i = 0; i < 10; ++i) {
    const ObjectId s =
        stage_->CreateObject((*templates_)[TemplateId::kSubmarine], static_cast<int>(next() % 534),
                             64 + static_cast<int>(next() % 276));
    stage_->SetTypeValue(s, kTypeEntered);
    stage_->SetObjectPicture(s, assets::Submarine(i % 8 + 1), -2);
    stage_->SetRotateFollow(s, false);
    stage_->SetAngle(s, i % 2 ? 90 : 270);
    AdvanceParams p;
    p.step = 2;
    p.interval = 5 + static_cast<int>(next() % 36);
    p.distance = -1;  // unlimited, and not ended by leaving: they come back
    stage_->AutoAdvance(s, p);
  }
  const Template& mine = (*templates_)[TemplateId::kMine];
  for (int i = 0; i < mines; ++i) {
    const ObjectId m = stage_->CreateObject(mine, static_cast<int>(next() % 583),
                                            56 + static_cast<int>(next() % 300));
    stage_->TurnBy(m, 180);
    AdvanceParams p;
    p.step = 1;
    p.distance = -1;
    stage_->AutoAdvance(m, p);
  }
}

void MineField::OnObjectCrossedBoundary(ObjectId id) {
  int x = stage_->GetLeft(id), y = stage_->GetTop(id);
  if (x < 0)
    x = 597;
  else if (x > 597)
    x = -63;
  if (y > 367)
    y = 40;
  else if (y < 0)
    y = 350;
  stage_->MoveObject(id, x, y);
}

void MineField::Tick() {
  clock_.Advance(kTickMs);
  stage_->Tick(HeldKeys{});
}

}  // namespace velkaro::bench
