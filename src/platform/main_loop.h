#pragma once
// The one loop of the program: events, the 5 ms stage tick, and presenting
// what changed, sleeping in between so an idle screen costs next to nothing.

#include "platform/display_window.h"
#include "platform/pointer_cursors.h"
#include "stage/clock.h"
#include "form/game_window.h"

namespace velkaro::platform {

// Runs until Esc or the window is closed; returns the exit status (0).
int RunMainLoop(GameWindow& window, DisplayWindow& display, PointerCursors& cursors,
                const Clock& clock);

}  // namespace velkaro::platform
