/*
 * Tallies what a view holds by kind: mines, enemy bullets, explosions and submarines are counted,
 * a banner sets a flag, and the ship's id is recorded, the last one seen if there are several.
 */
#include "census.h"

namespace velkaro::headless {

Census TakeCensus(const std::vector<SeenObject>& objects) {
  Census c;
  c.objects = objects.size();
  for (const SeenObject& o : objects) {
    switch (o.kind) {
      case SeenKind::kDroppedMine:
        ++c.mines;
        break;
      case SeenKind::kEnemyBullet:
        ++c.bullets;
        break;
      case SeenKind::kExplosion:
        ++c.explosions;
        break;
      case SeenKind::kBanner:
        c.banner = true;
        break;
      case SeenKind::kShip:
        c.ship = o.id;
        break;
      case SeenKind::kSubmarine:
        ++c.submarines;
        break;
      case SeenKind::kOther:
        break;
    }
  }
  return c;
}

}  // namespace velkaro::headless
