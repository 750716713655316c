// Handlers that change the stage from inside every kind of move and tick:
// they destroy the object the event is about, another object, every object,
// or create new ones. The stage must stay consistent, keep ticking the
// objects that are left, and never touch a destroyed object (the sanitizer
// build watches for that).

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

#include "stage_test_support.h"

namespace velkaro::testing {
namespace {

// Bound and held in the keyboard trigger below.
constexpr int kLeftKey = 37;

// One pixel per step; with Faller's angle of 180 that is straight down. Only the stop trigger uses
// distance and destroyOnStop.
AdvanceParams Down(int distance = 0, bool destroyOnStop = false) {
  AdvanceParams p;
  p.step = 1;
  p.distance = distance;
  p.destroyOnStop = destroyOnStop;
  return p;
}

// One kind of move or tick that raises an event about `subject`. `Arm` puts
// the handler on the event; `Kick` makes the event happen.
struct Trigger {
  const char* name;
  // Creates the subject, with any obstacle or binding it needs; it runs after earlier exists and
  // before later is created.
  std::function<ObjectId(StageRig&)> makeSubject;
  // Installs a handler on the recorder that passes the event's object id to the given action.
  std::function<void(Recorder&, std::function<void(ObjectId)>)> arm;
  // Moves time on, or moves the subject, so that the event is raised.
  std::function<void(StageRig&, ObjectId)> kick;
};

// Heading 180 means an auto-advance makes the top grow.
ObjectId Faller(StageRig& rig, int x, int y, const Template& t) {
  ObjectId id = rig.stage.CreateObject(t, x, y);
  rig.stage.SetAngle(id, 180);
  return id;
}

const Template& Plain() {
  // Built once and shared by every rig: 10x10, layer 0, type 0, collisions allowed.
  static const Template t = MakeTemplate(SolidPicture(10, 10), 0, 0, true);
  return t;
}

// One 5 ms tick, which the first trigger needs to raise changed for its subject.
void Tick(StageRig& rig, ObjectId) {
  rig.RunFor(5);
}

std::vector<Trigger> Triggers() {
  return {
      {"advance step moves it",
       [](StageRig& rig) {
         ObjectId id = Faller(rig, 100, 100, Plain());
         rig.stage.AutoAdvance(id, Down());
         return id;
       },
       [](Recorder& r, auto act) { r.changed = [act](ObjectId id, int, int) { act(id); }; }, Tick},
      {"advance step runs into another object",
       [](StageRig& rig) {
         // The subject covers rows 100..109, so its first step, to 101, reaches row 110 of this
         // type 1 obstacle.
         rig.stage.CreateObject(MakeTemplate(SolidPicture(10, 10), 0, 1, true), 150, 110);
         ObjectId id = Faller(rig, 150, 100, Plain());
         rig.stage.AutoAdvance(id, Down());
         return id;
       },
       [](Recorder& r, auto act) {
         r.collided = [act](ObjectId id, int, int, ObjectId) { act(id); };
       },
       Tick},
      {"advance step touches the border",
       [](StageRig& rig) {
         // Covers rows 357..366; two one-pixel steps bring the bottom row to 368, which
         // BorderBitsPerEdge and OutsideLooksOnlyAtSolidPixels place beyond the bottom edge.
         ObjectId id = Faller(rig, 200, 357, Plain());
         rig.stage.AutoAdvance(id, Down());
         return id;
       },
       [](Recorder& r, auto act) { r.border = [act](ObjectId id, int, int, int) { act(id); }; },
       [](StageRig& rig, ObjectId) { rig.RunFor(20); }},
      {"advance step leaves the stage",
       [](StageRig& rig) {
         // Rows 366..375 are already partly beyond the edge; once the top reaches 368, no row is
         // inside.
         ObjectId id = Faller(rig, 250, 366, Plain());
         rig.stage.AutoAdvance(id, Down());
         return id;
       },
       [](Recorder& r, auto act) { r.crossed = [act](ObjectId id) { act(id); }; },
       [](StageRig& rig, ObjectId) { rig.RunFor(20); }},
      {"advance stops and destroys it on stop",
       [](StageRig& rig) {
         ObjectId id = Faller(rig, 300, 100, Plain());
         // Stops after a distance of 2 with destroyOnStop set, which raises stopped within the 300
         // ms kick.
         rig.stage.AutoAdvance(id, Down(2, true));
         return id;
       },
       [](Recorder& r, auto act) { r.stopped = [act](ObjectId id) { act(id); }; },
       [](StageRig& rig, ObjectId) { rig.RunFor(300); }},
      {"keyboard step",
       [](StageRig& rig) {
         ObjectId id = rig.stage.CreateObject(Plain(), 350, 20);
         KeyboardControl k;
         k.id = id;
         k.moveStep = 5;
         k.keyLeft = kLeftKey;
         rig.stage.SetKeyboardControl(k);
         rig.keys = HeldKeys{kLeftKey};
         return id;
       },
       [](Recorder& r, auto act) { r.changed = [act](ObjectId id, int, int) { act(id); }; },
       [](StageRig& rig, ObjectId) { rig.RunFor(20); }},
      {"tested move into another object",
       [](StageRig& rig) {
         rig.stage.CreateObject(MakeTemplate(SolidPicture(10, 10), 0, 1, true), 400, 200);
         // The kick moves it from rows 150..159 to rows 195..204, overlapping the obstacle's rows
         // 200..209.
         return rig.stage.CreateObject(Plain(), 400, 150);
       },
       [](Recorder& r, auto act) {
         r.collided = [act](ObjectId id, int, int, ObjectId) { act(id); };
       },
       [](StageRig& rig, ObjectId id) { rig.stage.MoveObject(id, 400, 195, true); }},
      {"animation ends and destroys it",
       [](StageRig& rig) {
         Template t = MakeTemplate(SolidPicture(10, 10, 0x102030, 3, 20));
         t.playGif = true;
         // One play, then destruction, which raises finished within the 200 ms kick.
         t.gifAutoDestroy = 1;
         return rig.stage.CreateObject(t, 450, 100);
       },
       [](Recorder& r, auto act) { r.finished = [act](ObjectId id) { act(id); }; },
       [](StageRig& rig, ObjectId) { rig.RunFor(200); }},
      {"lifetime runs out",
       [](StageRig& rig) {
         Template t = MakeTemplate(SolidPicture(10, 10));
         // Runs out after 30 ms, so the 60 ms kick raises willDestroy.
         t.existTime = 30;
         return rig.stage.CreateObject(t, 500, 100);
       },
       [](Recorder& r, auto act) { r.willDestroy = [act](ObjectId id) { act(id); }; },
       [](StageRig& rig, ObjectId) { rig.RunFor(60); }},
  };
}

// What the handler does the first time the event about the subject is raised.
enum class Action { kDestroySubject, kDestroyOther, kDestroyAll, kCreate };

struct ActionCase {
  const char* name;
  Action action;
};

const ActionCase kActions[] = {{"destroys the subject", Action::kDestroySubject},
                               {"destroys an object later in the list", Action::kDestroyOther},
                               {"destroys every object", Action::kDestroyAll},
                               {"creates moving objects", Action::kCreate}};

// Every listed id names a live object, once, and the count agrees.
void ExpectConsistent(const Stage& stage) {
  const std::vector<ObjectId> ids = stage.Ids();
  EXPECT_EQ(ids.size(), stage.ObjectCount());
  // A set of the same size as the list means that no id is listed twice.
  EXPECT_EQ(std::set<ObjectId>(ids.begin(), ids.end()).size(), ids.size());
  for (ObjectId id : ids) {
    const StageObject* o = stage.Find(id);
    ASSERT_NE(o, nullptr) << id;
    EXPECT_EQ(o->id, id);
  }
}

TEST(StageReentrancy, HandlersChangeTheStageInsideEveryKindOfMoveAndTick) {
  for (const Trigger& trigger : Triggers()) {
    for (const ActionCase& ac : kActions) {
      SCOPED_TRACE(std::string(trigger.name) + ", handler " + ac.name);
      StageRig rig;
      // On the same layer, earlier sits before the subject in the list and later after it, so
      // kDestroyOther removes an object further down the list.
      const ObjectId earlier = Faller(rig, 20, 60, Plain());
      rig.stage.AutoAdvance(earlier, Down());
      const ObjectId subject = trigger.makeSubject(rig);
      const ObjectId later = Faller(rig, 560, 60, Plain());
      rig.stage.AutoAdvance(later, Down());
      std::vector<ObjectId> created;
      bool fired = false;
      trigger.arm(rig.events, [&](ObjectId id) {
        // The other fallers raise the same events, and the handler's own changes can raise them
        // again; only the first event about the subject acts, which also stops kCreate from
        // creating without end.
        if (id != subject || fired) return;  // once, about the subject
        fired = true;
        switch (ac.action) {
          case Action::kDestroySubject:
            rig.stage.DestroyObjects({subject});
            break;
          case Action::kDestroyOther:
            rig.stage.DestroyObjects({later});
            break;
          case Action::kDestroyAll:
            rig.stage.DestroyAllObjects();
            break;
          case Action::kCreate:
            for (int x : {60, 520}) {
              // Created at row 250, away from the others, and set falling so that the later run
              // can show they move.
              created.push_back(Faller(rig, x, 250, Plain()));
              rig.stage.AutoAdvance(created.back(), Down());
            }
            break;
        }
      });
      // The top before the kick, to check that earlier keeps falling across the whole run.
      const int earlierTop = rig.stage.GetTop(earlier);
      trigger.kick(rig, subject);
      ASSERT_TRUE(fired) << "the event was not raised";
      ExpectConsistent(rig.stage);
      switch (ac.action) {
        case Action::kDestroySubject:
          EXPECT_EQ(rig.stage.Find(subject), nullptr);
          break;
        case Action::kDestroyOther:
          EXPECT_EQ(rig.stage.Find(later), nullptr);
          break;
        case Action::kDestroyAll:
          EXPECT_EQ(rig.stage.Find(earlier), nullptr);
          EXPECT_EQ(rig.stage.Find(later), nullptr);
          break;
        case Action::kCreate:
          for (ObjectId id : created) {
            ASSERT_NE(rig.stage.Find(id), nullptr);
            // Ids are never reused, so anything created now is above later.
            EXPECT_GT(id, later) << "new ids are above every earlier one";
          }
          break;
      }
      // The tick goes on with whatever is left.
      const int topBefore = rig.stage.Find(earlier) ? rig.stage.GetTop(earlier) : 0;
      rig.RunFor(50);
      ExpectConsistent(rig.stage);
      if (rig.stage.Find(earlier)) {
        EXPECT_GT(rig.stage.GetTop(earlier), topBefore);
        EXPECT_GT(rig.stage.GetTop(earlier), earlierTop);
      }
      for (ObjectId id : created) {
        if (rig.stage.Find(id)) {
          EXPECT_GT(rig.stage.GetTop(id), 250);
        }
      }
      // Clearing must still work after all the handler's changes.
      rig.stage.DestroyAllObjects();
      EXPECT_EQ(rig.stage.ObjectCount(), 0u);
    }
  }
}

}  // namespace
}  // namespace velkaro::testing
