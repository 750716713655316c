#pragma once
// The stage's inside, shared by the stage_*.cpp files. Objects live in slots
// owned by `byId`; `order` is the drawing order, ascending (layer, id). Any
// event handler may destroy objects, so code that raised an event looks the
// object up again by id before touching it.

#include <memory>
#include <unordered_map>
#include <vector>

#include "stage/collision/collision_index.h"
#include "stage/stage.h"

namespace velkaro {

struct StageSlot {
  StageObject obj;
  GridHandle filed;         // where the collision index lists it
  bool dying = false;       // 物体将销毁 has been raised for it
  unsigned advanceRun = 0;  // counts AutoAdvance calls, to spot a restart by a handler
};

struct MoveResult {
  int flags = 0;  // 1 outside, 2 touching the border, 4 touching an object
  bool changed = false;
  MoveOutcome outcome = MoveOutcome::kGoOn;
};

struct Stage::Impl {
  Impl(int w, int h, const Clock& c, SoundPlayer& s, TextRenderer& t);

  int width, height;
  const Clock& clock;
  SoundPlayer& sound;
  TextRenderer& text;
  StageEvents noEvents;
  StageEvents* events = &noEvents;
  bool closed = false;

  ObjectId lastId = 0;
  std::unordered_map<ObjectId, std::unique_ptr<StageSlot>> byId;
  std::vector<StageSlot*> order;
  CollisionIndex grid;
  std::vector<StageSlot*> candidates;  // reused by every collision query

  KeyboardControl keyboard;
  uint64_t lastLook = 0;

  std::vector<uint32_t> background;
  std::vector<Rect> dirty;
  uint64_t lastForcedRepaint = 0;
  bool forceRepaintDue = false;

  // Lookup and bookkeeping (stage.cpp).
  StageSlot* Get(ObjectId id) const;
  StageEvents& Ev() { return closed ? noEvents : *events; }
  // After an event: 1 when the stage is gone, 2 when `id` is gone, else 0.
  MoveOutcome After(ObjectId id) const;
  size_t IndexOf(const StageObject& o) const;  // its place in `order`
  uint64_t Now() const { return clock.NowMs(); }

  // Objects (stage_objects.cpp).
  MoveOutcome Destroy(ObjectId id);
  void Remove(ObjectId id);
  void EndGifPlayback(StageObject& o);

  // Pictures (stage_picture.cpp).
  void SetDisplayed(StageSlot& s, PicturePtr displayed);
  MoveOutcome SetAngle(ObjectId id, int degrees);

  // Moves (stage_move.cpp).
  MoveResult PlainMove(ObjectId id, double x, double y);
  MoveResult TestedMove(ObjectId id, double x, double y);
  void Relocate(StageSlot& s, double x, double y);

  // Outside test and border bits at a given whole-pixel place (stage_bounds.cpp).
  bool IsOutside(const StageObject& o, int left, int top) const;
  int BorderBits(const StageObject& o, int left, int top) const;

  // Collisions (stage_collision.cpp).
  void Reindex(StageSlot& s);
  void Unindex(StageSlot& s);
  StageSlot* FirstOverlapping(const StageObject& mover, int left, int top);
  MoveOutcome CollisionTest(ObjectId id, int leftBefore, int topBefore, int& flags);

  // Advances and the tick (stage_advance.cpp, stage_tick.cpp).
  MoveOutcome ServeAdvance(ObjectId id, uint64_t now);
  MoveOutcome AdvanceStep(ObjectId id, uint64_t now);
  MoveOutcome StopAdvance(ObjectId id);
  MoveOutcome ServeObject(StageSlot& s, uint64_t now);
  MoveOutcome GifStep(ObjectId id, uint64_t now);
  size_t NextIndex(size_t i, int layer, ObjectId id) const;

  // Keyboard control (stage_keyboard.cpp).
  MoveOutcome KeyboardCheck(uint64_t now, const HeldKeys& held);
  MoveOutcome KeyboardStep(int movement);
  bool StepRefused(const StageObject& o, int left, int top);
  void SwitchKeyboardOff();
  void AnimateAfterStep(ObjectId id);

  // Drawing (stage_draw.cpp).
  void AddDirty(Rect r);
  void Repaint(const StageObject& o);
  void PrepareBackground(const PicturePtr& picture, int mode, Rgb colour);
};

Rect RectOf(const StageObject& o);  // empty without a picture
// Degrees reduced into 0..359.
int NormaliseAngle(int degrees);
// Quirk: radians of whole degrees with the engine's own factor, a hair
// under pi/180; long advances drift by it exactly as designed.
constexpr double kRadiansPerDegree = 0.017453292519444445;

}  // namespace velkaro
