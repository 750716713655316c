#pragma once
// The keys held now, as SDL's keyboard state (refreshed by the event pump)
// and the gamepads show them, by virtual-key code.

#include "game/door.h"
#include "platform/input/gamepad.h"

namespace velkaro::platform {

// The pads' d-pads and sticks hold the arrow keys too.
HeldKeys SampleHeldKeys(const Gamepads& pads);

}  // namespace velkaro::platform
