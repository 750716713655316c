#include "census.h"

namespace velkaro::headless {

Census TakeCensus(const Stage& stage) {
  Census c;
  for (ObjectId id : stage.Ids()) {
    const StageObject* o = stage.Find(id);
    if (!o) continue;
    ++c.objects;
    if (o->tag == "水雷" && o->type == 0) ++c.mines;  // the row at the top has type -1
    else if (o->tag == "敌人子弹") ++c.bullets;
    else if (o->tag == "爆炸") ++c.explosions;
    else if (o->tag == "开始文字") c.banner = true;
    else if (o->tag == "轮船") c.ship = id;
    else if (IsSubmarine(*o)) ++c.submarines;
  }
  return c;
}

}  // namespace velkaro::headless
