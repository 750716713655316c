// Which key presses switch fullscreen: F11 and Alt+Enter, nothing else.

#include "platform/input/fullscreen_keys.h"

#include <gtest/gtest.h>

namespace velkaro::platform {
namespace {

SDL_Keysym Key(SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
  SDL_Keysym key{};
  key.sym = sym;
  key.mod = mod;
  return key;
}

TEST(FullscreenKeys, F11AndAltEnterToggleTheRestGoToTheGame) {
  struct Case {
    SDL_Keysym key;
    bool toggles;
  };
  const Case cases[] = {
      {Key(SDLK_F11), true},
      {Key(SDLK_F11, KMOD_SHIFT), true},
      {Key(SDLK_RETURN, KMOD_LALT), true},
      {Key(SDLK_RETURN, KMOD_RALT), true},
      {Key(SDLK_KP_ENTER, KMOD_LALT), true},
      {Key(SDLK_RETURN, KMOD_LALT | KMOD_NUM), true},  // Num Lock on changes nothing
      {Key(SDLK_RETURN), false},                       // Enter alone reaches the stage
      {Key(SDLK_RETURN, KMOD_LSHIFT), false},
      {Key(SDLK_RETURN, KMOD_LALT | KMOD_LCTRL), false},
      {Key(SDLK_F11, KMOD_LCTRL), false},
      {Key(SDLK_F10), false},
      {Key(SDLK_F2), false},
      {Key(SDLK_ESCAPE), false},  // Esc closes the game, in fullscreen too
      {Key(SDLK_LALT, KMOD_LALT), false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsFullscreenToggle(c.key), c.toggles) << c.key.sym << " mod " << c.key.mod;
  }
}

}  // namespace
}  // namespace velkaro::platform
