#include "platform/input/event_pump.h"

#include <utility>

#include "platform/input/fullscreen_keys.h"
#include "platform/input/key_map.h"

namespace velkaro::platform {

bool EventPump::Handle(const SDL_Event& event, uint64_t now) {
  // The key-down SDL makes of an X key press comes right after that press.
  const bool dropKeyDown = std::exchange(dropNextKeyDown_, false);
  switch (event.type) {
    case SDL_QUIT:
      return false;
    case SDL_KEYDOWN:
      return dropKeyDown || HandleKey(event.key);
    case SDL_SYSWMEVENT:
      if (event.syswm.msg) HandleNative(*event.syswm.msg);
      return true;
    case SDL_MOUSEMOTION:
      HandleMotion(event.motion);
      return true;
    case SDL_MOUSEBUTTONDOWN:
      HandlePress(event.button);
      return true;
    case SDL_WINDOWEVENT:
      HandleWindowEvent(event.window);
      return true;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      game_.RedrawAll();
      return true;
    default:
      if (pads_.Handle(event, now, padKeys_)) return DeliverPadKeys();
      return true;
  }
}

bool EventPump::HandleKey(const SDL_KeyboardEvent& key) {
  if (IsFullscreenToggle(key.keysym)) {
    // A held key's repeats would flip the screen back and forth.
    if (!key.repeat) display_.ToggleFullscreen(), reshow_ = true;
    return true;
  }
  // Repeats of a held key come as further key-downs and are delivered alike.
  int code = VirtualKeyFor(key.keysym.sym, key.keysym.scancode);
  if (code == 0) return true;
  int modifiers = ModifierState(key.keysym.mod, code);
  return game_.KeyDown(code, modifiers) != KeyResult::kClose;
}

// A pad's buttons press keys with no modifier, exactly like the keyboard.
bool EventPump::DeliverPadKeys() {
  bool goOn = true;
  for (int code : padKeys_) {
    if (goOn && game_.KeyDown(code, 0) == KeyResult::kClose) goOn = false;
  }
  padKeys_.clear();
  return goOn;
}

bool EventPump::RepeatPadKeys(uint64_t now) {
  pads_.Repeat(now, padKeys_);
  return DeliverPadKeys();
}

void EventPump::HandleWindowEvent(const SDL_WindowEvent& event) {
  if (event.event == SDL_WINDOWEVENT_LEAVE) {
    game_.MouseLeave();
    cursors_.ShowHand(false);
  } else if (event.event == SDL_WINDOWEVENT_EXPOSED) {
    reshow_ = true;
  } else if (event.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
    display_.Resized();
    reshow_ = true;
  } else if (event.event == SDL_WINDOWEVENT_MINIMIZED) {
    SetUnseen(minimised_, true);
  } else if (event.event == SDL_WINDOWEVENT_RESTORED || event.event == SDL_WINDOWEVENT_MAXIMIZED) {
    SetUnseen(minimised_, false);
  } else if (event.event == SDL_WINDOWEVENT_HIDDEN) {
    SetUnseen(hidden_, true);
  } else if (event.event == SDL_WINDOWEVENT_SHOWN) {
    SetUnseen(hidden_, false);
  }
}

void EventPump::HandleNative(const SDL_SysWMmsg& message) {
  switch (x11_.Take(message)) {
    case X11Events::Note::kCovered:
      SetUnseen(covered_, true);
      return;
    case X11Events::Note::kUncovered:
      SetUnseen(covered_, false);
      return;
    case X11Events::Note::kPressOfKeyHeldBeforeFocus:
      dropNextKeyDown_ = true;
      return;
    case X11Events::Note::kNothing:
      return;
  }
}

void EventPump::SetUnseen(bool& reason, bool value) {
  const bool before = Seen();
  reason = value;
  if (before || !Seen()) return;
  // What changed while nobody could see it was never drawn.
  game_.RedrawAll();
  reshow_ = true;
}

void EventPump::HandleMotion(const SDL_MouseMotionEvent& motion) {
  int x = 0, y = 0;
  display_.ToPicture(motion.x, motion.y, x, y);
  game_.MouseMove(x, y);
  cursors_.ShowHand(game_.PointerOverLink());
}

void EventPump::HandlePress(const SDL_MouseButtonEvent& press) {
  int x = 0, y = 0;
  display_.ToPicture(press.x, press.y, x, y);
  const std::optional<std::string> address = game_.MouseDown(press.button == SDL_BUTTON_LEFT, x, y);
  if (!address) return;
  // A press while the last opener still runs is ignored; one that cannot
  // start an opener at all has failed at once.
  if (opener_.Busy()) return;
  if (!opener_.Start(*address)) game_.LinkOpened(false);
}

void EventPump::FinishOpening() {
  if (std::optional<bool> opened = opener_.TakeOutcome()) game_.LinkOpened(*opened);
}

bool EventPump::TakeReshow() {
  bool reshow = reshow_;
  reshow_ = false;
  return reshow;
}

}  // namespace velkaro::platform
