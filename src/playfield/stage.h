#pragma once
// The stage 动画框1: its live objects in drawing order, their movement, the
// tick that drives them, keyboard control, the outside/border/collision tests,
// and drawing into an off-screen frame.

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "playfield/clock.h"
#include "playfield/picture.h"
#include "playfield/picture_settings.h"
#include "playfield/rect.h"
#include "playfield/sound.h"
#include "playfield/stage_events.h"
#include "playfield/templates.h"
#include "playfield/text_renderer.h"

namespace velkaro {

struct AdvanceParams {
  int step = 0;                 // pixels per step; 0 or less: the call does nothing
  int interval = 0;             // ms between steps
  int distance = 0;             // total travel; 0 or less unlimited
  int timeLimit = 0;            // ms; 0 or less none
  bool stopOnCollision = false;
  int borderStopMode = 0;       // 0 never, 1 touch or outside, other: outside only
  bool destroyOnStop = false;
  std::vector<int> path;        // accepted, see stage_advance.cpp
  int pathRepeat = 1;
};

struct KeyboardControl {
  ObjectId id = 0;
  int moveStep = 10;
  int moveInterval = 10;
  bool blockOnOverlap = false;
  int animateOnMove = 0;
  int keyUp = 0, keyDown = 0, keyLeft = 0, keyRight = 0, keyTurnLeft = 0, keyTurnRight = 0;
};

enum class AdvanceState { kOff, kActive, kFinished };

// Whole pixels of a real coordinate, truncated toward zero; kept within
// +-2e9 so that no position, however far out, overflows an int.
inline int Truncate(double v) {
  if (!(v > -2e9)) return -2000000000;  // also catches NaN
  if (v > 2e9) return 2000000000;
  return static_cast<int>(v);
}

// One live object. Only the stage changes it; others read it through Find().
struct StageObject {
  ObjectId id = 0;
  double x = 0, y = 0;  // real position of the top-left corner
  bool visible = true;
  int layer = 0;
  int type = 0;
  std::string tag;
  std::string text;
  std::optional<FontSpec> font;
  Rgb textColor = 0;
  PicturePtr source;     // source picture (decoded, or rendered text)
  PicturePtr displayed;  // after the picture settings
  PictureSettings look;
  int alpha = 0;
  bool collideAllowed = false;
  SoundBytes destroySound, collidedSound;
  uint64_t expiry = 0;   // 0: lives for ever
  // GIF playback
  bool gifPlaying = false;
  int frame = 0;
  uint64_t frameStart = 0;
  int playsLeft = 0;
  bool destroyAtEnd = false;
  int gifDelay = 0;
  // advance
  AdvanceState advance = AdvanceState::kOff;
  AdvanceParams adv;
  uint64_t lastStep = 0;
  uint64_t timeLimitEnd = 0;  // 0: none
  ObjectId lastCollidedId = 0;

  int Left() const { return Truncate(x); }
  int Top() const { return Truncate(y); }
  bool HasPicture() const { return displayed && displayed->Usable(); }
};

// Outcome of a move, a step or a stop.
enum class MoveOutcome { kGoOn = 0, kStageGone = 1, kObjectGone = 2 };

class Stage {
 public:
  Stage(int width, int height, const Clock& clock, const KeyState& keys, SoundPlayer& sound,
        TextRenderer& text);
  ~Stage();
  Stage(const Stage&) = delete;
  Stage& operator=(const Stage&) = delete;

  void SetEvents(StageEvents* events);
  // The background: filled with `colour`, then `picture` drawn in display
  // mode 0 top-left, 1 stretched, 2 centred, 3 tiled. Prepared once here.
  void SetBackground(PicturePtr picture, int mode, Rgb colour);

  int Width() const;   // the `width` property (598)
  int Height() const;

  // Objects.
  ObjectId CreateObject(const Template& t, int x, int y, bool visible = true,
                        const std::string& tag = {});
  void DestroyObjects(std::initializer_list<ObjectId> ids);
  void DestroyAllObjects();
  void SetTypeValue(ObjectId id, int value);
  int GetTypeValue(ObjectId id) const;
  void SetVisible(ObjectId id, bool visible = true);
  void SetTag(ObjectId id, const std::string& tag = {});
  std::string GetTag(ObjectId id) const;
  void MoveObject(ObjectId id, int x, int y, bool tested = false);
  int GetLeft(ObjectId id) const;
  int GetTop(ObjectId id) const;
  void SetObjectText(ObjectId id, const std::string& text,
                     const std::optional<FontSpec>& font = std::nullopt,
                     const std::optional<Rgb>& colour = std::nullopt);
  std::string GetObjectText(ObjectId id) const;

  // Movement.
  void AutoAdvance(ObjectId id, const AdvanceParams& params);
  // colour: -1 none, -2 each frame's top-left pixel, else the colour 0xRRGGBB.
  void SetObjectPicture(ObjectId id, std::span<const uint8_t> bytes, int64_t colour = -1);
  void SetAngle(ObjectId id, int degrees);
  int GetAngle(ObjectId id) const;
  int GetWidth(ObjectId id) const;
  void SetRotateFollow(ObjectId id, bool on = false);
  void SetKeyboardControl(const KeyboardControl& binding);
  const KeyboardControl& KeyboardBinding() const;
  void TurnBy(ObjectId id, int degrees);

  // The 5 ms tick: keyboard check, then the walk over the list.
  void Tick();
  // The key event 按下某键 as delivered to the stage.
  void KeyDown(int keyCode, int modifiers);

  // The stage window: once closed, ticks and events stop.
  void Close();
  bool IsClosed() const;

  // Drawing. Changes accumulate dirty rectangles; Compose draws a region of
  // the stage into `dst` (a 32-bit 0x00RRGGBB frame of Width() x Height()
  // pixels with `stride` pixels per row).
  std::vector<Rect> TakeDirty();
  void Compose(const Rect& region, uint32_t* dst, int stride) const;
  // True once more than 100 ms have passed since the last forced repaint
  // (the tick notes that the pending repaints must be carried out now);
  // TakeDirty clears it.
  bool ForceRepaintDue() const;

  // Read-only views for the game's tools and tests.
  const StageObject* Find(ObjectId id) const;
  std::vector<ObjectId> Ids() const;  // in list (drawing) order
  size_t ObjectCount() const;
  ObjectId LastId() const;  // the id the latest object got; 0 before any

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace velkaro
