#include "browser/web_keys.h"

#include <span>

#include "game/door.h"

namespace velkaro::browser {
namespace {

struct CodePair {
  std::string_view code;
  int vk;
};

// The keypad reports what its keys print, as on the desktop: its digits are
// the top-row digits, and minus, point and slash share the punctuation keys'
// codes.
constexpr CodePair kKeypad[] = {
    {"NumpadEnter", vk::kReturn}, {"NumpadMultiply", 106}, {"NumpadAdd", 107},
    {"NumpadSubtract", 189},      {"NumpadDecimal", 190},  {"NumpadDivide", 191},
};

// What keyCode says for the rest, where browsers disagree with the desktop.
constexpr CodePair kNamedCodes[] = {
    {"Semicolon", 186}, {"Equal", 187},        {"Comma", 188},     {"Minus", 189},
    {"Period", 190},    {"Slash", 191},        {"Backquote", 192}, {"BracketLeft", 219},
    {"Backslash", 220}, {"BracketRight", 221}, {"Quote", 222},     {"MetaLeft", 91},
    {"MetaRight", 92},  {"ContextMenu", 93},   {"OSLeft", 91},     {"OSRight", 92},
};

constexpr CodePair kNavigation[] = {
    {"ArrowLeft", vk::kLeft}, {"ArrowUp", vk::kUp}, {"ArrowRight", vk::kRight},
    {"ArrowDown", vk::kDown}, {"Home", 36},         {"End", 35},
    {"PageUp", 33},           {"PageDown", 34},     {"Insert", 45},
    {"Delete", 46},
};

int Find(std::span<const CodePair> table, std::string_view name) {
  for (const CodePair& p : table)
    if (p.code == name) return p.vk;
  return 0;
}

}  // namespace

int VirtualKeyFor(std::string_view code, std::string_view key, int keyCode) {
  if (code.starts_with("Numpad")) {
    // With Num Lock off the keypad's digits are arrows and the like.
    if (const int moved = Find(kNavigation, key)) return moved;
    const std::string_view rest = code.substr(6);
    if (rest.size() == 1 && rest[0] >= '0' && rest[0] <= '9') return rest[0];
    return Find(kKeypad, code);
  }
  if (code.size() == 4 && code.starts_with("Key") && code[3] >= 'A' && code[3] <= 'Z')
    return code[3];
  if (code.size() == 6 && code.starts_with("Digit") && code[5] >= '0' && code[5] <= '9')
    return code[5];
  if (const int named = Find(kNamedCodes, code)) return named;
  if (const int moved = Find(kNavigation, code)) return moved;
  // Letters of other layouts, function keys, Space, Esc, Enter, Tab, Shift,
  // Ctrl, Alt, Pause, Caps Lock, Num Lock, Scroll Lock and Print Screen:
  // their keyCode is the Windows code itself.
  if (keyCode >= 8 && keyCode <= 145 && !(keyCode >= 96 && keyCode <= 111)) return keyCode;
  return 0;
}

int ModifierState(bool ctrl, bool shift, bool alt, int virtualKey) {
  int state = 0;
  if (ctrl && virtualKey != vk::kControl) state |= vk::kModCtrl;
  if (shift && virtualKey != vk::kShift) state |= vk::kModShift;
  if (alt && virtualKey != vk::kAlt) state |= vk::kModAlt;
  return state;
}

bool KeepFromPage(int virtualKey) {
  switch (virtualKey) {
    case vk::kSpace:
    case vk::kLeft:
    case vk::kRight:
    case vk::kUp:
    case vk::kDown:
    case vk::kF2:
    case vk::kTab:
    case vk::kEscape:
    case 33:  // Page Up and Down, End and Home scroll too
    case 34:
    case 35:
    case 36:
      return true;
    default:
      return false;
  }
}

}  // namespace velkaro::browser
