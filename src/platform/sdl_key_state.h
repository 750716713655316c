#pragma once
// The keys held now, as SDL's keyboard state (refreshed by the event pump)
// shows them, by virtual-key code.

#include "stage/held_keys.h"

namespace velkaro::platform {

HeldKeys SampleHeldKeys();

}  // namespace velkaro::platform
