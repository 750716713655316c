#pragma once
// The two controls drawn over the stage: the instruction label 标签1 and the
// link strip 超级链接框1. Both are ours to draw (they never take the focus).

#include <cstdint>
#include <string>

#include "playfield/rect.h"
#include "playfield/text_renderer.h"

namespace velkaro {

// The publisher's web address: window title, link caption and target.
inline constexpr const char* kPublisherAddress = "https://morvane.example/";

std::string WindowTitle();  // "Velkaro-单机版    更多游戏请访问≮Morvane游戏社区" + address + "≯"

// Label 标签1: (288, 0), 272 x 16, black text on RGB(0, 136, 255).
class InstructionLabel {
 public:
  explicit InstructionLabel(TextRenderer& text);
  Rect Bounds() const { return {288, 0, 272, 16}; }
  // Draws the part of the label inside `clip` into a frame of 0x00RRGGBB pixels.
  void Draw(uint32_t* frame, int stride, const Rect& clip) const;

 private:
  PicturePtr caption_;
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
  TextRenderer& text_;
  bool hovered_ = false;
  bool visited_ = false;
  PicturePtr normal_, hover_, visited_caption_;
};

}  // namespace velkaro
