#pragma once
// The game window's contents: the templates, the stage, the label and the link
// strip, composed into one 598 x 368 frame. The platform feeds it keys, mouse
// and ticks and shows the rectangles it reports; nothing here knows SDL.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "form/branding.h"
#include "form/key_result.h"
#include "form/templates.h"
#include "form/window_controls.h"
#include "media/rect.h"
#include "media/sound/sound_player.h"
#include "media/text/text_renderer.h"
#include "stage/stage.h"
#include "stage/time/clock.h"

namespace velkaro {

class GameWindow {
 public:
  GameWindow(const Clock& clock, SoundPlayer& sound, TextRenderer& text);

  Stage& GetStage() { return stage_; }
  const Stage& GetStage() const { return stage_; }
  Templates& GetTemplates() { return templates_; }

  using KeyResult = velkaro::KeyResult;

  // Mouse in client coordinates. MouseDown returns true when the platform
  // should open LinkTarget() and then report the outcome to LinkOpened().
  void MouseMove(int x, int y);
  void MouseLeave();
  bool MouseDown(bool leftButton, int x, int y);
  const std::string& LinkTarget() const { return strip_.Target(); }
  void LinkOpened(bool success);
  bool PointerOverLink() const { return strip_.Hovered(); }

  void Tick(const HeldKeys& held) { stage_.Tick(held); }
  // The earliest time at which a tick can change anything (see Stage).
  std::optional<uint64_t> NextWorkAt(uint64_t enough = 0) const {
    return stage_.NextWorkAt(enough);
  }
  // Whether something changed that Present() has not composed yet.
  bool HasPendingAreas() const {
    return wholeFrameDirty_ || !controlsDirty_.empty() || stage_.HasDirty();
  }

  // Composes every area that changed since the last call and returns those
  // rectangles (clipped to the frame) for the platform to upload. The first
  // call, and the first after InvalidateAll(), composes the whole frame.
  std::vector<Rect> Present();
  // The stage asks for its pending repaints to go out now.
  bool RepaintDue() const { return stage_.ForceRepaintDue(); }
  // The screen lost what it showed (e.g. a renderer reset): redraw all.
  void InvalidateAll() { wholeFrameDirty_ = true; }

  const uint32_t* Frame() const { return frame_.data(); }
  int FrameStride() const { return kClientWidth; }

 private:
  void ComposeArea(const Rect& area);

  Templates templates_;
  Stage stage_;
  InstructionLabel label_;
  LinkStrip strip_;
  std::vector<uint32_t> frame_;
  std::vector<Rect> controlsDirty_;
  bool wholeFrameDirty_ = true;
};

}  // namespace velkaro
