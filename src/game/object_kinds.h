#pragma once
// What kind of thing an object is. The rules tell objects apart by their tag,
// compared for exact equality, and by their type value; a submarine's tag is
// its fire position as decimal text instead (empty once it has fired).
// The headless census, the built-in player, the tests and the benchmarks ask
// the same questions through the functions below.

#include "stage/stage_object.h"

namespace velkaro {

namespace tags {
inline constexpr const char* kShip = "轮船";
inline constexpr const char* kMine = "水雷";
inline constexpr const char* kEnemyBullet = "敌人子弹";
inline constexpr const char* kExplosion = "爆炸";
inline constexpr const char* kBanner = "开始文字";
}  // namespace tags

// Type values. A submarine is made with kTypeEntering and its sign flips to
// kTypeEntered once its whole width is on the stage; only entered ones fire
// and are replaced when they leave. Quirk: enemy bullets and the row of
// mines along the top edge are given kTypeEntered as well.
inline constexpr int kTypeEntering = 1;
inline constexpr int kTypeEntered = -1;
inline constexpr int kTypeExplosion = 2;
// A mine the player drops keeps the type it was made with.
inline constexpr int kTypeDropped = 0;

// A mine the player dropped (the row at the top carries kTypeEntered).
inline bool IsDroppedMine(const StageObject& o) {
  return o.tag == tags::kMine && o.type == kTypeDropped;
}
inline bool IsEnemyBullet(const StageObject& o) {
  return o.tag == tags::kEnemyBullet;
}
inline bool IsExplosion(const StageObject& o) {
  return o.tag == tags::kExplosion;
}
// Submarines carry no text and no tag of another kind: their tag is their
// fire position, or empty.
inline bool IsSubmarine(const StageObject& o) {
  return o.text.empty() && o.tag != tags::kShip && o.tag != tags::kMine &&
         o.tag != tags::kEnemyBullet && o.tag != tags::kExplosion && o.tag != tags::kBanner;
}

}  // namespace velkaro
