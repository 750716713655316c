#pragma once
// The one loop of the program: events, the 5 ms stage tick, and presenting
// what changed. Between them it sleeps until a tick has work to do, a
// present is due or input arrives, so an idle screen costs next to nothing.

#include "game/door.h"
#include "platform/display/display_window.h"
#include "platform/display/pointer_cursors.h"
#include "platform/input/gamepad.h"
#include "platform/sdl_clock.h"

namespace velkaro::platform {

// Runs until Esc or the window is closed; returns the exit status (0).
int RunMainLoop(GameDoor& game, DisplayWindow& display, PointerCursors& cursors, Gamepads& pads,
                const SdlClock& clock);

}  // namespace velkaro::platform
