#pragma once
// The two controls drawn over the stage: the instruction label 标签1 and the
// link strip 超级链接框1. Both are ours to draw (they never take the focus).

#include <cstdint>
#include <string>
#include <vector>

#include "form/branding.h"
#include "media/rect.h"
#include "media/text/text_renderer.h"

namespace velkaro {

// A control's look, composed once: its background with its caption on it.
class ControlFace {
 public:
  ControlFace() = default;
  // The caption's solid pixels are laid on the background at (left, top)
  // inside the control; a missing caption leaves the plain background.
  ControlFace(const Rect& bounds, Rgb background, const PicturePtr& caption, int left, int top);
  // Draws the part inside `clip` and the client area into a frame of
  // 0x00RRGGBB pixels with `stride` pixels per row.
  void Draw(uint32_t* frame, int stride, const Rect& clip) const;

 private:
  Rect bounds_;
  std::vector<uint32_t> pixels_;
};

// The label's text: the keys of the game.
inline constexpr const char* kInstructionText = "方向控制键：← → 扔炸弹：空格";

// Label 标签1: (288, 0), 272 x 16, black text on RGB(0, 136, 255).
class InstructionLabel {
 public:
  explicit InstructionLabel(TextRenderer& text);
  Rect Bounds() const { return {288, 0, 272, 16}; }
  // Draws the part of the label inside `clip` into a frame of 0x00RRGGBB pixels.
  void Draw(uint32_t* frame, int stride, const Rect& clip) const;

 private:
  ControlFace face_;
};

// Link strip 超级链接框1: (0, 352), 600 x 16, caption centred on the system face colour.
class LinkStrip {
 public:
  explicit LinkStrip(TextRenderer& text);
  Rect Bounds() const { return {0, 352, 600, 16}; }
  const std::string& Target() const;
  // Pointer moves: returns true when the strip's look changed (repaint Bounds()).
  bool PointerAt(int x, int y);
  bool Hovered() const { return hovered_; }
  bool Visited() const { return visited_; }
  // A left press on the strip: true when the caller should open Target().
  bool Pressed(int x, int y) const;
  // The outcome of opening the target; success makes the strip visited.
  void Opened(bool success);
  void Draw(uint32_t* frame, int stride, const Rect& clip) const;

 private:
  bool Contains(int x, int y) const;

  bool hovered_ = false;
  bool visited_ = false;
  ControlFace normal_, hover_, visitedFace_;
};

}  // namespace velkaro
