#include "census.h"

#include "game/object_kinds.h"

namespace velkaro::headless {

Census TakeCensus(const Stage& stage) {
  Census c;
  for (ObjectId id : stage.Ids()) {
    const StageObject* o = stage.Find(id);
    if (!o) continue;
    ++c.objects;
    if (IsDroppedMine(*o)) ++c.mines;
    else if (IsEnemyBullet(*o)) ++c.bullets;
    else if (IsExplosion(*o)) ++c.explosions;
    else if (o->tag == tags::kBanner) c.banner = true;
    else if (o->tag == tags::kShip) c.ship = id;
    else if (IsSubmarine(*o)) ++c.submarines;
  }
  return c;
}

}  // namespace velkaro::headless
