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

#include "media/picture.h"
#include "media/picture_transform.h"
#include "media/rect.h"
#include "media/sound/sound_player.h"
#include "media/text/text_renderer.h"
#include "stage/held_keys.h"
#include "stage/stage_events.h"
#include "stage/stage_object.h"
#include "stage/template.h"
#include "stage/time/clock.h"

namespace velkaro {

// A picture's see-through colour when it is given to an object: none, or
// each frame's own top-left pixel; any other value is the colour 0xRRGGBB.
inline constexpr int64_t kNoTransparentColour = -1;
inline constexpr int64_t kTopLeftTransparent = -2;

// Outcome of a move, a step or a stop.
enum class MoveOutcome { kGoOn = 0, kStageGone = 1, kObjectGone = 2 };

class Stage {
 public:
  Stage(int width, int height, const Clock& clock, SoundPlayer& sound, TextRenderer& text);
  ~Stage();
  Stage(const Stage&) = delete;
  Stage& operator=(const Stage&) = delete;

  void SetEvents(StageEvents* events);
  // The background: filled with `colour`, then `picture` drawn in display
  // mode 0 top-left, 1 stretched, 2 centred, 3 tiled. Prepared once here.
  void SetBackground(const PicturePtr& picture, int mode, Rgb colour);

  int Width() const;  // the `width` property (598)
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
  // colour: kNoTransparentColour, kTopLeftTransparent, else the see-through
  // colour 0xRRGGBB.
  void SetObjectPicture(ObjectId id, std::span<const uint8_t> bytes,
                        int64_t colour = kNoTransparentColour);
  void SetAngle(ObjectId id, int degrees);
  int GetAngle(ObjectId id) const;
  int GetWidth(ObjectId id) const;
  void SetRotateFollow(ObjectId id, bool on = false);
  void SetKeyboardControl(const KeyboardControl& binding);
  const KeyboardControl& KeyboardBinding() const;
  void TurnBy(ObjectId id, int degrees);

  // The 5 ms tick: keyboard check with the keys held now, then the walk over the list.
  void Tick(const HeldKeys& held = {});
  // The earliest clock time at which a tick can change anything: a lifetime
  // end, a GIF frame, an advance step or stop, a look at the bound keys, the
  // forced repaint of pending areas. Every tick before it does nothing, so
  // skipping those changes no result. A time already past (0 included)
  // means the very next tick; nothing while nothing waits (a key press or
  // another call may change that). Ticks are not judged by when they are
  // asked about: the tick due at 310 still counts when asked at 311.
  // With `enough`, the search stops at the first work at or before it: the
  // answer is then some time no later than `enough`, not the earliest, which
  // is all a caller asking "is there work by the next tick?" needs.
  std::optional<uint64_t> NextWorkAt(uint64_t enough = 0) const;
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
  // Whether changed areas wait for TakeDirty.
  bool HasDirty() const;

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
