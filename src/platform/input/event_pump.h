#pragma once
// Turns SDL's events into calls through the game's door: keys with their
// virtual-key codes, gamepad buttons as keys, pointer moves and presses in
// picture pixels, the link opened, closing; and the window's own business:
// fullscreen keys, size changes, and whether the window can be seen at all.

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "game/door.h"
#include "platform/display/display_window.h"
#include "platform/display/pointer_cursors.h"
#include "platform/input/gamepad.h"
#include "platform/input/x11_events.h"
#include "platform/link_opener.h"

namespace velkaro::platform {

class EventPump {
 public:
  EventPump(GameDoor& game, DisplayWindow& display, PointerCursors& cursors, Gamepads& pads)
      : game_(game), display_(display), cursors_(cursors), pads_(pads), x11_(display.Handle()) {}
  // Handles one event at clock time `now`; false once the program should end
  // (Esc or Back, window closed).
  bool Handle(const SDL_Event& event, uint64_t now);
  // Delivers the gamepad's key repeats due by `now`; false to end.
  bool RepeatPadKeys(uint64_t now);
  // Whether the screen needs the whole frame again (uncovered, resized).
  bool TakeReshow();
  // Whether any of the window can be seen: not minimised, hidden or fully
  // covered. Nothing is drawn while it cannot; the game runs on.
  bool Seen() const { return !minimised_ && !hidden_ && !covered_; }
  // Tells the link strip how the desktop's opener ended, once it has.
  void FinishOpening();
  // Whether an opener still runs (its end is looked for now and then).
  bool Opening() const { return opener_.Busy(); }

 private:
  bool HandleKey(const SDL_KeyboardEvent& key);
  bool DeliverPadKeys();
  void HandleWindowEvent(const SDL_WindowEvent& event);
  void HandleNative(const SDL_SysWMmsg& message);
  // Sets one of the reasons the window cannot be seen; when the last of them
  // goes, the whole current frame is shown at once.
  void SetUnseen(bool& reason, bool value);
  void HandlePress(const SDL_MouseButtonEvent& press);
  void HandleMotion(const SDL_MouseMotionEvent& motion);

  GameDoor& game_;
  DisplayWindow& display_;
  PointerCursors& cursors_;
  Gamepads& pads_;
  X11Events x11_;
  LinkOpener opener_;
  std::vector<int> padKeys_;
  bool reshow_ = false;
  bool minimised_ = false, hidden_ = false, covered_ = false;
  bool dropNextKeyDown_ = false;  // a key held before the focus came
};

}  // namespace velkaro::platform
