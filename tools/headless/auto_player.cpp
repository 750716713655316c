/*
 * Plays the game from the objects it can see and the keys it holds. Each Decide first releases the
 * keys tapped on the previous call and updates the submarine speed tracks. It then either waits on
 * a banner while tapping F2, dodges a nearby enemy bullet, or moves the ship to where a dropped
 * mine would meet a submarine and fires once close enough. Key state is read from the
 * VirtualKeyboard, so arrows are pressed or released only when they change.
 */
#include "auto_player.h"

#include <cmath>
#include <cstdlib>

#include "census.h"
#include "game/door.h"

namespace velkaro::headless {
namespace {

constexpr int kShipWidth = 64;
constexpr int kMineOffset = 24;     // a mine drops (64 - 15) / 2 right of the ship's left
constexpr double kMineSpeed = 0.1;  // a falling mine's pixels per ms
constexpr int kMineTop = 56;
// Travel time is distance / kShipSpeed: 30 px takes 90 ms.
constexpr double kShipSpeed = 1.0 / 3;  // 5 pixels per 15 ms look

const SeenObject* Find(const std::vector<SeenObject>& objects, ObjectId id) {
  for (const SeenObject& o : objects)
    if (o.id == id) return &o;
  return nullptr;
}

}  // namespace

// Rebuilds tracks_ from the submarines seen now, so a submarine that vanishes loses its track.
// Speed is weighted 0.9 old and 0.1 new; for example, x 100 at 1000 and then x 110 at 1030
// measures 0.333 px/ms, which is taken whole when the old speed is 0.
void AutoPlayer::Observe(const std::vector<SeenObject>& objects, uint64_t now) {
  std::map<ObjectId, Track> seen;
  for (const SeenObject& seenObject : objects) {
    const SeenObject* o = &seenObject;
    if (o->kind != SeenKind::kSubmarine) continue;
    const ObjectId id = o->id;
    Track t{o->x, now, 0};
    auto old = tracks_.find(id);
    if (old != tracks_.end() && now > old->second.seenAt) {
      const double measured = (o->x - old->second.x) / double(now - old->second.seenAt);
      t.speed = old->second.speed == 0 ? measured : 0.9 * old->second.speed + 0.1 * measured;
      // While x is unchanged, keeping the old sample makes the next measurement span the whole
      // time since the last move instead of reading 0.
      if (o->x == old->second.x) t = old->second;  // between steps: keep the last sample
    }
    seen[id] = t;
  }
  tracks_.swap(seen);
}

bool AutoPlayer::BulletThreat(const std::vector<SeenObject>& objects, const SeenObject& ship,
                              int& away) const {
  for (const SeenObject& bullet : objects) {
    const SeenObject* b = &bullet;
    // Only enemy bullets with y up to 130 count, and a bullet's centre is taken 5 px right of its
    // left edge.
    if (b->kind != SeenKind::kEnemyBullet || b->y > 130) continue;
    const double centre = b->x + 5;
    if (centre > ship.x - 14 && centre < ship.x + kShipWidth + 14) {
      const double shipCentre = ship.x + kShipWidth / 2.0;
      // Moves away from the side the bullet is on; near either edge the direction is forced inward
      // instead.
      away = centre < shipCentre ? 1 : -1;
      if (ship.x < 60) away = 1;
      if (ship.x > 470) away = -1;
      return true;
    }
  }
  return false;
}

int AutoPlayer::ChooseDirection(const std::vector<SeenObject>& objects, const SeenObject& ship,
                                bool& fire) const {
  // best is the shortest travel time to a reachable target, and 1e9 means none has been found.
  double best = 1e9, bestTarget = ship.x;
  for (const auto& [id, track] : tracks_) {
    const SeenObject* s = Find(objects, id);
    if (!s || !s->entered || track.speed == 0) continue;
    // The time a mine takes to fall from kMineTop + 15 to 4 px below the submarine's top: y 171
    // gives (175 - 71) / 0.1 = 1040 ms.
    const double fallMs = (s->y + 4 - (kMineTop + 15)) / kMineSpeed;
    if (fallMs < 0) continue;
    // The ship position aimed for, from the submarine's x predicted fallMs ahead: x 200 at 0.05
    // px/ms gives 200 + 52 + 32 - 24 - 7 = 253.
    const double target = track.x + track.speed * fallMs + 32 - kMineOffset - 7;
    if (target < 2 || target > 532) continue;
    const double travelMs = std::abs(target - ship.x) / kShipSpeed;
    // Targets the ship cannot reach within 80% of the fall time are dropped, unless the ship is
    // already within 6 px of them.
    if (travelMs > fallMs * 0.8 && std::abs(target - ship.x) > 6) continue;
    if (travelMs < best) best = travelMs, bestTarget = target;
  }
  // Fires within 6 px but stops steering within 3 px, so the ship can fire while it still closes
  // the last pixels.
  fire = best < 1e9 && std::abs(bestTarget - ship.x) <= 6;
  if (best >= 1e9 || std::abs(bestTarget - ship.x) <= 3) return 0;
  return bestTarget < ship.x ? -1 : 1;
}

// Releases whichever arrow is not wanted and presses the wanted one only if it is not already
// down; a direction of 0 releases both.
void AutoPlayer::Steer(int direction, const VirtualKeyboard& keys, std::vector<KeyAction>& out) {
  const int want = direction < 0 ? vk::kLeft : direction > 0 ? vk::kRight : 0;
  for (int key : {vk::kLeft, vk::kRight}) {
    if (key != want && keys.IsDown(key)) out.push_back({false, key});
  }
  if (want && !keys.IsDown(want)) out.push_back({true, want});
}

void AutoPlayer::Tap(int key, uint64_t now, uint64_t& last, uint64_t spacing,
                     std::vector<KeyAction>& out) {
  // A last of 0 means never tapped; otherwise taps closer together than spacing ms are dropped,
  // and the key is released on the next Decide.
  if (last != 0 && now - last < spacing) return;
  last = now;
  out.push_back({true, key});
  releaseNext_.push_back(key);
}

std::vector<KeyAction> AutoPlayer::Decide(const GameView& view, uint64_t now,
                                          const VirtualKeyboard& keys) {
  std::vector<KeyAction> out;
  // Releasing the previous call's taps first makes each tap exactly one press and one release.
  for (int key : releaseNext_) out.push_back({false, key});
  releaseNext_.clear();
  const std::vector<SeenObject> objects = view.Objects();
  const Census census = TakeCensus(objects);
  Observe(objects, now);
  const SeenObject* ship = census.ship ? Find(objects, census.ship) : nullptr;
  // With a banner up or no ship visible the ship stops, and F2 is tapped at most every 300 ms
  // while the banner shows.
  if (census.banner || !ship) {
    Steer(0, keys, out);
    if (census.banner) Tap(vk::kF2, now, lastF2_, 300, out);
    return out;
  }
  int away = 0;
  bool fire = false;
  // A bullet threat overrides aiming, and fire then stays false.
  int direction = BulletThreat(objects, *ship, away) ? away : ChooseDirection(objects, *ship, fire);
  Steer(direction, keys, out);
  if (fire) Tap(vk::kSpace, now, lastSpace_, 120, out);
  return out;
}

}  // namespace velkaro::headless
