// Placeholder: replaced by the real label and link strip.
#include "playfield/window_controls.h"

namespace velkaro {
// The title is the fixed caption, then kPublisherAddress, then a closing bracket.
std::string WindowTitle() {
  return std::string("Velkaro-单机版    更多游戏请访问≮Morvane游戏社区") + kPublisherAddress + "≯";
}
InstructionLabel::InstructionLabel(TextRenderer&) {}
void InstructionLabel::Draw(uint32_t*, int, const Rect&) const {}
LinkStrip::LinkStrip(TextRenderer& text) : text_(text) {}
// The string is a function-local static, so the returned reference stays valid after the call.
const std::string& LinkStrip::Target() const {
  static const std::string target = kPublisherAddress;
  return target;
}
bool LinkStrip::PointerAt(int, int) { return false; }
bool LinkStrip::Pressed(int, int) const { return false; }
// Visited never resets: a later failed open leaves it set.
void LinkStrip::Opened(bool success) { visited_ = visited_ || success; }
void LinkStrip::Draw(uint32_t*, int, const Rect&) const {}
}  // namespace velkaro
