#pragma once
// Browser keyboard events as the stage's key event wants them: Windows
// virtual-key codes and the modifier sum 1 Ctrl, 2 Shift, 4 Alt, the same
// codes the desktop gives for the same keys.

#include <string_view>

namespace velkaro::browser {

// The virtual-key code of a key from its DOM `code` (the physical key),
// `key` (what it types) and legacy keyCode, or 0 for keys the game has no
// code for.
int VirtualKeyFor(std::string_view code, std::string_view key, int keyCode);

// The modifier state of a key press; a modifier key does not count itself.
int ModifierState(bool ctrl, bool shift, bool alt, int virtualKey);

// Keys the page must not act on while the game plays (scrolling, focus
// moves, the browser's own use of F2).
bool KeepFromPage(int virtualKey);

}  // namespace velkaro::browser
