#pragma once
// One live object of the stage and the parameters of its movement. Only the
// stage changes an object; others read it through Stage::Find().

#include <cstdint>
#include <optional>
#include <string>

#include "media/picture.h"
#include "media/picture_transform.h"
#include "media/shared_bytes.h"
#include "media/text/text_renderer.h"
#include "stage/object_id.h"

namespace velkaro {

// What makes an advance stop at the stage's edge (borderStopMode); any other
// non-zero value stops it once wholly outside, like kWhollyOutside.
enum BorderStop : int { kNeverStop = 0, kStopTouchingOrOutside = 1, kStopWhollyOutside = 2 };

struct AdvanceParams {
  int step = 0;       // pixels per step; 0 or less: the call does nothing
  int interval = 0;   // ms between steps
  int distance = 0;   // total travel; 0 or less unlimited
  int timeLimit = 0;  // ms; 0 or less none
  bool stopOnCollision = false;
  int borderStopMode = kNeverStop;  // a BorderStop
  bool destroyOnStop = false;
  // Quirk: an advance may be given a path of points, which the engine accepts
  // and never follows (the object goes straight along its angle); nothing
  // here keeps one.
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
  SharedBytes destroySound, collidedSound;
  uint64_t expiry = 0;  // 0: lives for ever
  // GIF playback
  bool gifPlaying = false;
  int frame = 0;
  uint64_t frameStart = 0;
  int playsLeft = 0;
  bool destroyAtEnd = false;
  int gifDelay = 0;
  // advance
  AdvanceState advanceState = AdvanceState::kOff;
  AdvanceParams advanceParams;
  uint64_t lastStep = 0;
  uint64_t timeLimitEnd = 0;  // 0: none
  ObjectId lastCollidedId = 0;

  int Left() const { return Truncate(x); }
  int Top() const { return Truncate(y); }
  bool HasPicture() const { return displayed && displayed->Usable(); }
};

}  // namespace velkaro
