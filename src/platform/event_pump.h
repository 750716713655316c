#pragma once
// Turns SDL's events into what the game window understands: keys with their
// virtual-key codes, pointer moves and presses, the link opened, closing.

#include <SDL.h>

#include "platform/link_opener.h"
#include "platform/pointer_cursors.h"
#include "form/game_window.h"

namespace velkaro::platform {

class EventPump {
 public:
  EventPump(GameWindow& window, PointerCursors& cursors) : window_(window), cursors_(cursors) {}
  // Handles one event; false once the program should end (Esc, window closed).
  bool Handle(const SDL_Event& event);
  // Whether the screen needs the last frame again (it was uncovered).
  bool TakeReshow();
  // Tells the link strip how the desktop's opener ended, once it has.
  void FinishOpening();

 private:
  bool HandleKey(const SDL_KeyboardEvent& key);
  void HandleWindowEvent(const SDL_WindowEvent& event);
  void HandlePress(const SDL_MouseButtonEvent& press);

  GameWindow& window_;
  PointerCursors& cursors_;
  LinkOpener opener_;
  bool reshow_ = false;
};

}  // namespace velkaro::platform
