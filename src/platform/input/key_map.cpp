/*
 * Maps SDL keys to the game's virtual-key codes and SDL modifier bits to the game's modifier
 * flags. VirtualKeyFor tries the keycode first, with the letter, digit and function-key runs by
 * arithmetic and then the named-key table; only a 0 from that sends it to the scancode. Key
 * presses and held-key sampling share this mapping.
 */
#include "platform/input/key_map.h"

#include "game/door.h"

namespace velkaro::platform {
namespace {

// One keycode and its virtual-key code; several keycodes may share a code, such as both Shift
// keys.
struct KeyPair {
  SDL_Keycode key;
  int vk;
};

// Keys outside the letter, digit and function-key runs.
constexpr KeyPair kNamedKeys[] = {
    {SDLK_BACKSPACE, 8},
    {SDLK_TAB, vk::kTab},
    {SDLK_RETURN, vk::kReturn},
    {SDLK_KP_ENTER, vk::kReturn},
    {SDLK_LSHIFT, vk::kShift},
    {SDLK_RSHIFT, vk::kShift},
    {SDLK_LCTRL, vk::kControl},
    {SDLK_RCTRL, vk::kControl},
    {SDLK_LALT, vk::kAlt},
    {SDLK_RALT, vk::kAlt},
    {SDLK_PAUSE, 19},
    {SDLK_CAPSLOCK, 20},
    {SDLK_ESCAPE, vk::kEscape},
    {SDLK_SPACE, vk::kSpace},
    {SDLK_PAGEUP, 33},
    {SDLK_PAGEDOWN, 34},
    {SDLK_END, 35},
    {SDLK_HOME, 36},
    {SDLK_LEFT, vk::kLeft},
    {SDLK_UP, vk::kUp},
    {SDLK_RIGHT, vk::kRight},
    {SDLK_DOWN, vk::kDown},
    {SDLK_PRINTSCREEN, 44},
    {SDLK_INSERT, 45},
    {SDLK_DELETE, 46},
    {SDLK_LGUI, 91},
    {SDLK_RGUI, 92},
    {SDLK_APPLICATION, 93},
    {SDLK_KP_MULTIPLY, 106},
    {SDLK_KP_PLUS, 107},
    {SDLK_NUMLOCKCLEAR, 144},
    {SDLK_SCROLLLOCK, 145},
    // Punctuation: the US-layout OEM codes.
    {SDLK_SEMICOLON, 186},
    {SDLK_EQUALS, 187},
    {SDLK_COMMA, 188},
    {SDLK_MINUS, 189},
    {SDLK_PERIOD, 190},
    {SDLK_SLASH, 191},
    {SDLK_BACKQUOTE, 192},
    {SDLK_LEFTBRACKET, 219},
    {SDLK_BACKSLASH, 220},
    {SDLK_RIGHTBRACKET, 221},
    {SDLK_QUOTE, 222},
    // The keypad reports what its keys print: its digits are the top-row
    // digits, and minus, point and slash share the punctuation keys' codes.
    {SDLK_KP_0, '0'},
    {SDLK_KP_1, '1'},
    {SDLK_KP_2, '2'},
    {SDLK_KP_3, '3'},
    {SDLK_KP_4, '4'},
    {SDLK_KP_5, '5'},
    {SDLK_KP_6, '6'},
    {SDLK_KP_7, '7'},
    {SDLK_KP_8, '8'},
    {SDLK_KP_9, '9'},
    {SDLK_KP_MINUS, 189},
    {SDLK_KP_PERIOD, 190},
    {SDLK_KP_DIVIDE, 191},
};

int FromKeycode(SDL_Keycode key) {
  // These runs are contiguous in SDL, so an offset maps them: SDLK_c gives 'A' + 2, that is 'C'.
  if (key >= SDLK_a && key <= SDLK_z) return 'A' + (key - SDLK_a);
  if (key >= SDLK_0 && key <= SDLK_9) return '0' + (key - SDLK_0);
  if (key >= SDLK_F1 && key <= SDLK_F12) return vk::kF1 + (key - SDLK_F1);
  if (key >= SDLK_F13 && key <= SDLK_F24) return 124 + (key - SDLK_F13);
  // Anything outside the runs is a linear search; keys absent from the table give 0, which callers
  // drop.
  for (const KeyPair& p : kNamedKeys) {
    if (p.key == key) return p.vk;
  }
  return 0;
}

int FromScancode(SDL_Scancode sc) {
  if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z) return 'A' + (sc - SDL_SCANCODE_A);
  // SDL orders scancode 0 after 9, so 1 to 9 form a run and 0 is tested on its own.
  if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9) return '1' + (sc - SDL_SCANCODE_1);
  if (sc == SDL_SCANCODE_0) return '0';
  return 0;
}

}  // namespace

int VirtualKeyFor(SDL_Keycode key, SDL_Scancode scancode) {
  int code = FromKeycode(key);
  return code != 0 ? code : FromScancode(scancode);
}

int ModifierState(Uint16 sdlMods, int virtualKey) {
  int state = 0;
  // Each bit is skipped when the key itself is that modifier: right Ctrl pressed with Shift held
  // maps to vk::kControl and reports only kModShift.
  if ((sdlMods & KMOD_CTRL) && virtualKey != vk::kControl) state |= vk::kModCtrl;
  if ((sdlMods & KMOD_SHIFT) && virtualKey != vk::kShift) state |= vk::kModShift;
  if ((sdlMods & KMOD_ALT) && virtualKey != vk::kAlt) state |= vk::kModAlt;
  return state;
}

}  // namespace velkaro::platform
