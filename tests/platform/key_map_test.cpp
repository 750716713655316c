// The platform's key mapping: SDL keys to the virtual-key codes and modifier
// state of the stage's key event.

#include "platform/input/key_map.h"

#include <gtest/gtest.h>

namespace velkaro::platform {
namespace {

struct KeyCase {
  SDL_Keycode key;
  SDL_Scancode scancode;
  int expected;
};

TEST(KeyMap, KeysGiveTheirVirtualKeyCodes) {
  const KeyCase cases[] = {
      {SDLK_F2, SDL_SCANCODE_F2, 113},
      {SDLK_SPACE, SDL_SCANCODE_SPACE, 32},
      {SDLK_LEFT, SDL_SCANCODE_LEFT, 37},
      {SDLK_UP, SDL_SCANCODE_UP, 38},
      {SDLK_RIGHT, SDL_SCANCODE_RIGHT, 39},
      {SDLK_DOWN, SDL_SCANCODE_DOWN, 40},
      {SDLK_a, SDL_SCANCODE_A, 65},
      {SDLK_z, SDL_SCANCODE_Z, 90},
      {SDLK_0, SDL_SCANCODE_0, 48},
      {SDLK_9, SDL_SCANCODE_9, 57},
      {SDLK_F1, SDL_SCANCODE_F1, 112},
      {SDLK_F12, SDL_SCANCODE_F12, 123},
      {SDLK_RETURN, SDL_SCANCODE_RETURN, 13},
      {SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, 27},
      {SDLK_TAB, SDL_SCANCODE_TAB, 9},
      {SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, 8},
      {SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, 16},
      {SDLK_RSHIFT, SDL_SCANCODE_RSHIFT, 16},
      {SDLK_LCTRL, SDL_SCANCODE_LCTRL, 17},
      {SDLK_RCTRL, SDL_SCANCODE_RCTRL, 17},
      {SDLK_LALT, SDL_SCANCODE_LALT, 18},
      {SDLK_RALT, SDL_SCANCODE_RALT, 18},
      {SDLK_INSERT, SDL_SCANCODE_INSERT, 45},
      {SDLK_DELETE, SDL_SCANCODE_DELETE, 46},
      {SDLK_HOME, SDL_SCANCODE_HOME, 36},
      {SDLK_END, SDL_SCANCODE_END, 35},
      {SDLK_PAGEUP, SDL_SCANCODE_PAGEUP, 33},
      {SDLK_PAGEDOWN, SDL_SCANCODE_PAGEDOWN, 34},
      {SDLK_SEMICOLON, SDL_SCANCODE_SEMICOLON, 186},
      {SDLK_EQUALS, SDL_SCANCODE_EQUALS, 187},
      {SDLK_COMMA, SDL_SCANCODE_COMMA, 188},
      {SDLK_MINUS, SDL_SCANCODE_MINUS, 189},
      {SDLK_PERIOD, SDL_SCANCODE_PERIOD, 190},
      {SDLK_SLASH, SDL_SCANCODE_SLASH, 191},
      {SDLK_BACKQUOTE, SDL_SCANCODE_GRAVE, 192},
      {SDLK_LEFTBRACKET, SDL_SCANCODE_LEFTBRACKET, 219},
      {SDLK_BACKSLASH, SDL_SCANCODE_BACKSLASH, 220},
      {SDLK_RIGHTBRACKET, SDL_SCANCODE_RIGHTBRACKET, 221},
      {SDLK_QUOTE, SDL_SCANCODE_APOSTROPHE, 222},
      // The keypad: digits as the top row, minus, point and slash as 189..191.
      {SDLK_KP_0, SDL_SCANCODE_KP_0, 48},
      {SDLK_KP_5, SDL_SCANCODE_KP_5, 53},
      {SDLK_KP_9, SDL_SCANCODE_KP_9, 57},
      {SDLK_KP_MINUS, SDL_SCANCODE_KP_MINUS, 189},
      {SDLK_KP_PERIOD, SDL_SCANCODE_KP_PERIOD, 190},
      {SDLK_KP_DIVIDE, SDL_SCANCODE_KP_DIVIDE, 191},
      {SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, 13},
      // A non-Latin layout: the key's position still gives the letter.
      {SDLK_UNKNOWN, SDL_SCANCODE_Q, 81},
      // Keys the game has no code for.
      {SDLK_UNKNOWN, SDL_SCANCODE_UNKNOWN, 0},
      {SDLK_MUTE, SDL_SCANCODE_MUTE, 0},
  };
  for (const KeyCase& c : cases) {
    EXPECT_EQ(VirtualKeyFor(c.key, c.scancode), c.expected) << SDL_GetKeyName(c.key);
  }
}

TEST(KeyMap, LayoutDecidesLettersOverPosition) {
  // On a French layout the key in the Q position types 'a'.
  EXPECT_EQ(VirtualKeyFor(SDLK_a, SDL_SCANCODE_Q), 65);
}

struct ModifierCase {
  Uint16 mods;
  int virtualKey;
  int expected;
};

TEST(KeyMap, ModifierStateCountsOnlyOtherModifiers) {
  const ModifierCase cases[] = {
      {KMOD_NONE, 113, 0},
      {KMOD_LSHIFT, 113, 2},  // Shift+F2
      {KMOD_RCTRL, 32, 1},
      {KMOD_LALT, 32, 4},
      {KMOD_LCTRL | KMOD_LSHIFT | KMOD_RALT, 37, 7},
      {KMOD_LSHIFT, 16, 0},  // Shift alone does not count itself
      {KMOD_LCTRL | KMOD_RSHIFT, 16, 1},
      {KMOD_LCTRL, 17, 0},
      {KMOD_LALT | KMOD_LCTRL, 18, 1},
      {KMOD_NUM | KMOD_CAPS, 65, 0},  // locks are no modifiers
  };
  for (const ModifierCase& c : cases) {
    EXPECT_EQ(ModifierState(c.mods, c.virtualKey), c.expected)
        << "mods " << c.mods << " key " << c.virtualKey;
  }
}

}  // namespace
}  // namespace velkaro::platform
