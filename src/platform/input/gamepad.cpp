/*
 * Keeps a Pad record per open controller, keyed by instance ID, and turns SDL controller events
 * into virtual-key presses appended to the caller's vector. Start, Back and A press only when
 * going down; the d-pad and left stick only record state, which Holds reports. One KeyRepeat
 * repeats Space while a pad holds A, and UpdateRepeat must follow every change in who holds it.
 */
#include "platform/input/gamepad.h"

#include "game/door.h"

namespace velkaro::platform {

// started_ records whether the init succeeded, so the destructor quits only a subsystem this
// object started.
Gamepads::Gamepads() : started_(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {
  // Pads plugged in before the start arrive as "added" events like later ones.
}

Gamepads::~Gamepads() {
  for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad.controller);
  if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool Gamepads::Handle(const SDL_Event& event, uint64_t now, std::vector<int>& presses) {
  switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
      Added(event.cdevice.which);
      return true;
    case SDL_CONTROLLERDEVICEREMOVED:
      Removed(event.cdevice.which);
      // The removed pad may have been the last one holding A, so the repeat is checked again.
      UpdateRepeat(now);
      return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      Button(event.cbutton, now, presses);
      return true;
    case SDL_CONTROLLERAXISMOTION:
      // Only the left stick's X axis is kept, and only for pads already open.
      if (auto pad = pads_.find(event.caxis.which);
          pad != pads_.end() && event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) {
        pad->second.stickX = event.caxis.value;
      }
      return true;
    default:
      return false;
  }
}

void Gamepads::Added(int deviceIndex) {
  SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
  if (!controller) return;
  // Later events name pads by instance ID, not device index, so the map is keyed by it.
  const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
  if (pads_.count(id)) {  // already open: SDL counts opens, so drop this one
    SDL_GameControllerClose(controller);
    return;
  }
  Pad& pad = pads_[id];
  pad.controller = controller;
  const auto held = [&](SDL_GameControllerButton button) {
    return SDL_GameControllerGetButton(controller, button) == SDL_PRESSED;
  };
  pad.dpadLeft = held(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
  pad.dpadRight = held(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
  pad.stickX = SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTX);
  // A button already down counts as held, so Button pushes no press until it is let go: A held on
  // arrival sets both flags, its release clears both, and the next press gives Space and starts
  // the repeat.
  pad.southHeld = pad.southFromBefore = held(SDL_CONTROLLER_BUTTON_A);
  pad.startHeld = held(SDL_CONTROLLER_BUTTON_START);
  pad.backHeld = held(SDL_CONTROLLER_BUTTON_BACK);
}

void Gamepads::Removed(SDL_JoystickID id) {
  auto pad = pads_.find(id);
  if (pad == pads_.end()) return;
  SDL_GameControllerClose(pad->second.controller);
  pads_.erase(pad);  // whatever it held is let go
}

void Gamepads::Button(const SDL_ControllerButtonEvent& button, uint64_t now,
                      std::vector<int>& presses) {
  auto found = pads_.find(button.which);
  if (found == pads_.end()) return;
  Pad& pad = found->second;
  const bool down = button.state == SDL_PRESSED;
  switch (button.button) {
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      pad.dpadLeft = down;
      return;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      pad.dpadRight = down;
      return;
    case SDL_CONTROLLER_BUTTON_A:
      // Only the up-to-down edge presses; further A-down events from the same pad push nothing.
      if (down && !pad.southHeld) {
        presses.push_back(vk::kSpace);
        repeat_.Start(now);  // a fresh press starts the delay anew
      }
      pad.southHeld = down;
      if (!down) pad.southFromBefore = false;
      UpdateRepeat(now);
      return;
    case SDL_CONTROLLER_BUTTON_START:
      if (down && !pad.startHeld) presses.push_back(vk::kF2);
      pad.startHeld = down;
      return;
    case SDL_CONTROLLER_BUTTON_BACK:
      if (down && !pad.backHeld) presses.push_back(vk::kEscape);
      pad.backHeld = down;
      return;
    default:
      return;
  }
}

// Space repeats while any pad holds A; the repeat ends when the last lets go.
void Gamepads::UpdateRepeat(uint64_t now) {
  bool held = false;
  for (const auto& [id, pad] : pads_) held = held || (pad.southHeld && !pad.southFromBefore);
  if (!held) {
    repeat_.Stop();
  } else if (!repeat_.Running()) {
    repeat_.Start(now);
  }
}

void Gamepads::Repeat(uint64_t now, std::vector<int>& presses) {
  // TakeDue gives how many repeats fell due; each adds one Space.
  for (int due = repeat_.TakeDue(now); due > 0; --due) presses.push_back(vk::kSpace);
}

std::optional<uint64_t> Gamepads::NextRepeatAt() const {
  return repeat_.NextAt();
}

bool Gamepads::Holds(int virtualKey) const {
  for (const auto& [id, pad] : pads_) {
    // Both ends are inclusive: stickX -8000 holds Left, -7999 holds nothing.
    if (virtualKey == vk::kLeft && (pad.dpadLeft || pad.stickX <= -kStickDeadZone)) return true;
    if (virtualKey == vk::kRight && (pad.dpadRight || pad.stickX >= kStickDeadZone)) return true;
  }
  return false;
}

}  // namespace velkaro::platform
