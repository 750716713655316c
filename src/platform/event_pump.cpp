#include "platform/event_pump.h"

#include "platform/key_map.h"

namespace velkaro::platform {

bool EventPump::Handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      return false;
    case SDL_KEYDOWN:
      return HandleKey(event.key);
    case SDL_MOUSEMOTION:
      window_.MouseMove(event.motion.x, event.motion.y);
      cursors_.ShowHand(window_.PointerOverLink());
      return true;
    case SDL_MOUSEBUTTONDOWN:
      HandlePress(event.button);
      return true;
    case SDL_WINDOWEVENT:
      HandleWindowEvent(event.window);
      return true;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      window_.InvalidateAll();
      return true;
    default:
      return true;
  }
}

bool EventPump::HandleKey(const SDL_KeyboardEvent& key) {
  // Repeats of a held key come as further key-downs and are delivered alike.
  int code = VirtualKeyFor(key.keysym.sym, key.keysym.scancode);
  if (code == 0) return true;
  int modifiers = ModifierState(key.keysym.mod, code);
  return window_.KeyDown(code, modifiers) != GameWindow::KeyResult::kClose;
}

void EventPump::HandleWindowEvent(const SDL_WindowEvent& event) {
  if (event.event == SDL_WINDOWEVENT_LEAVE) {
    window_.MouseLeave();
    cursors_.ShowHand(false);
  } else if (event.event == SDL_WINDOWEVENT_EXPOSED) {
    reshow_ = true;
  }
}

void EventPump::HandlePress(const SDL_MouseButtonEvent& press) {
  if (!window_.MouseDown(press.button == SDL_BUTTON_LEFT, press.x, press.y)) return;
  // A press while the last opener still runs is ignored; one that cannot
  // start an opener at all has failed at once.
  if (opener_.Busy()) return;
  if (!opener_.Start(window_.LinkTarget())) window_.LinkOpened(false);
}

void EventPump::FinishOpening() {
  if (std::optional<bool> opened = opener_.TakeOutcome()) window_.LinkOpened(*opened);
}

bool EventPump::TakeReshow() {
  bool reshow = reshow_;
  reshow_ = false;
  return reshow;
}

}  // namespace velkaro::platform
