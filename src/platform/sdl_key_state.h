#pragma once
// Held keys as the UI thread last saw them (SDL's keyboard state, refreshed
// by the event pump), asked by virtual-key code.

#include "playfield/clock.h"

namespace velkaro::platform {

class SdlKeyState : public KeyState {
 public:
  bool IsDown(int virtualKey) const override;
};

}  // namespace velkaro::platform
