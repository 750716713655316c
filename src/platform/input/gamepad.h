#pragma once
// Gamepads through SDL's game-controller API, played as if they were the
// keyboard: the d-pad and the left stick hold the arrow keys, the south
// button (A) presses Space and repeats it like a held key, Start presses F2
// and Back presses Esc. Pads may come and go while the game runs; buttons
// already held when a pad arrives are held, not pressed, like keys held
// when the window gets the focus: they press nothing until let go.

#include <SDL.h>

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "game/door.h"

namespace velkaro::platform {

class Gamepads {
 public:
  // The stick must lean this far (of 32767) to hold an arrow, so a worn
  // stick resting slightly off centre steers nothing.
  static constexpr int kStickDeadZone = 8000;

  // Starts SDL's game-controller part; without it there are simply no pads.
  Gamepads();
  ~Gamepads();
  Gamepads(const Gamepads&) = delete;
  Gamepads& operator=(const Gamepads&) = delete;

  // Takes in one event at clock time `now`; appends the virtual-key codes of
  // the keys it presses to `presses`. False for events that are not a pad's.
  bool Handle(const SDL_Event& event, uint64_t now, std::vector<int>& presses);
  // Appends the Space repeats that have fallen due by `now`.
  void Repeat(uint64_t now, std::vector<int>& presses);
  // When the next repeat falls due; nothing while no key repeats.
  std::optional<uint64_t> NextRepeatAt() const;
  // Whether a pad holds the key with this virtual-key code (the arrows).
  bool Holds(int virtualKey) const;
  // Whether any pad is open (SDL then has to be polled for its input).
  bool AnyOpen() const { return !pads_.empty(); }

 private:
  struct Pad {
    SDL_GameController* controller = nullptr;
    bool dpadLeft = false, dpadRight = false;
    int stickX = 0;
    bool southHeld = false;
    bool southFromBefore = false;  // held as the pad arrived: no repeats
    bool startHeld = false, backHeld = false;
  };
  void Added(int deviceIndex);
  void Removed(SDL_JoystickID id);
  void Button(const SDL_ControllerButtonEvent& button, uint64_t now, std::vector<int>& presses);
  void UpdateRepeat(uint64_t now);

  bool started_ = false;
  std::map<SDL_JoystickID, Pad> pads_;
  KeyRepeat repeat_;  // A held like a held key
};

}  // namespace velkaro::platform
