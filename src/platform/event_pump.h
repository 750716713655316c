#pragma once
// Turns SDL's events into what the game window understands: keys with their
// virtual-key codes, gamepad buttons as keys, pointer moves and presses in
// picture pixels, the link opened, closing; and the window's own business:
// fullscreen keys and size changes.

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "form/game_window.h"
#include "platform/display_window.h"
#include "platform/gamepad.h"
#include "platform/link_opener.h"
#include "platform/pointer_cursors.h"

namespace velkaro::platform {

class EventPump {
 public:
  EventPump(GameWindow& window, DisplayWindow& display, PointerCursors& cursors, Gamepads& pads)
      : window_(window), display_(display), cursors_(cursors), pads_(pads) {}
  // Handles one event at clock time `now`; false once the program should end
  // (Esc or Back, window closed).
  bool Handle(const SDL_Event& event, uint64_t now);
  // Delivers the gamepad's key repeats due by `now`; false to end.
  bool RepeatPadKeys(uint64_t now);
  // Whether the screen needs the whole frame again (uncovered, resized).
  bool TakeReshow();
  // Tells the link strip how the desktop's opener ended, once it has.
  void FinishOpening();
  // Whether an opener still runs (its end is looked for now and then).
  bool Opening() const { return opener_.Busy(); }

 private:
  bool HandleKey(const SDL_KeyboardEvent& key);
  bool DeliverPadKeys();
  void HandleWindowEvent(const SDL_WindowEvent& event);
  void HandlePress(const SDL_MouseButtonEvent& press);
  void HandleMotion(const SDL_MouseMotionEvent& motion);

  GameWindow& window_;
  DisplayWindow& display_;
  PointerCursors& cursors_;
  Gamepads& pads_;
  LinkOpener opener_;
  std::vector<int> padKeys_;
  bool reshow_ = false;
};

}  // namespace velkaro::platform
