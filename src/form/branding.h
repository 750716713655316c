#pragma once
// What makes this window this game's: its size, its title, the publisher's
// address and the captions that carry it. Each is written here only.

#include <string>

#include "media/rect.h"
#include "stage/system_colours.h"

namespace velkaro {

// The window's client area, which the stage fills; controls are clipped to it.
inline constexpr int kClientWidth = 598;
inline constexpr int kClientHeight = 368;
inline constexpr Rect kClientArea{0, 0, kClientWidth, kClientHeight};

// The publisher's web address: window title, link caption and target, and
// the end of the game-over text.
inline constexpr const char* kPublisherAddress = "https://morvane.example/";

inline std::string WindowTitle() {
  return std::string("Velkaro-单机版    更多游戏请访问≮Morvane游戏社区") + kPublisherAddress + "≯";
}

inline std::string LinkCaption() {
  return std::string("本游戏为（Velkaro-单机版）   如果需要更多游戏请访问≮Morvane游戏社区") +
         kPublisherAddress + "≯";
}

}  // namespace velkaro
