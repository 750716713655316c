#pragma once
// The tags that tell the kinds of objects apart, compared for exact equality.
// A submarine's tag is its fire position as decimal text instead.

namespace velkaro::tags {
inline constexpr const char* kShip = "轮船";
inline constexpr const char* kMine = "水雷";
inline constexpr const char* kEnemyBullet = "敌人子弹";
inline constexpr const char* kExplosion = "爆炸";
inline constexpr const char* kBanner = "开始文字";
}  // namespace velkaro::tags
