#pragma once
// The one loop of the program: events, the 5 ms stage tick, and presenting
// what changed. Between them it sleeps until a tick has work to do, a
// present is due or input arrives, so an idle screen costs next to nothing.

#include "form/game_window.h"
#include "platform/display_window.h"
#include "platform/gamepad.h"
#include "platform/pointer_cursors.h"
#include "platform/sdl_clock.h"

namespace velkaro::platform {

// Runs until Esc or the window is closed; returns the exit status (0).
int RunMainLoop(GameWindow& window, DisplayWindow& display, PointerCursors& cursors, Gamepads& pads,
                SdlClock& clock);

}  // namespace velkaro::platform
