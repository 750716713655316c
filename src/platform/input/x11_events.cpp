#include "platform/input/x11_events.h"

#ifdef VELKARO_X11
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#endif

namespace velkaro::platform {

#ifdef VELKARO_X11
namespace {

// A window manager's grab for a hot key, or the pointer's wanderings inside
// the window, move no keyboard focus between programs.
bool IsRealFocusChange(const XFocusChangeEvent& focus) {
  return focus.mode != NotifyGrab && focus.mode != NotifyUngrab && focus.detail != NotifyInferior &&
         focus.detail != NotifyPointer;
}

}  // namespace

X11Events::X11Events(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  display_ = info.info.x11.display;
  window_ = info.info.x11.window;
  auto* display = static_cast<Display*>(display_);
  // SDL chose the window's event mask; visibility is added to it, not put
  // in its place.
  XWindowAttributes attributes;
  if (XGetWindowAttributes(display, window_, &attributes)) {
    XSelectInput(display, window_, attributes.your_event_mask | VisibilityChangeMask);
  }
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

X11Events::Note X11Events::Take(const SDL_SysWMmsg& message) {
  if (!display_ || message.subsystem != SDL_SYSWM_X11) return Note::kNothing;
  const XEvent& event = message.msg.x11.event;
  if (event.xany.window != window_) return Note::kNothing;
  switch (event.type) {
    case VisibilityNotify:
      return event.xvisibility.state == VisibilityFullyObscured ? Note::kCovered : Note::kUncovered;
    case FocusOut:
      if (IsRealFocusChange(event.xfocus)) focused_ = false;
      return Note::kNothing;
    case FocusIn: {
      if (!IsRealFocusChange(event.xfocus) || focused_) return Note::kNothing;
      focused_ = true;
      // The keys down at this moment were pressed while another window had
      // the focus.
      char keys[32] = {};
      XQueryKeymap(static_cast<Display*>(display_), keys);
      heldBeforeFocus_.reset();
      for (int code = 0; code < 256; ++code) {
        if (keys[code / 8] & (1 << (code % 8))) heldBeforeFocus_.set(code);
      }
      return Note::kNothing;
    }
    case KeyPress:
      return heldBeforeFocus_.test(event.xkey.keycode & 255) ? Note::kPressOfKeyHeldBeforeFocus
                                                             : Note::kNothing;
    case KeyRelease:
      // Let go: its next press is a real one.
      heldBeforeFocus_.reset(event.xkey.keycode & 255);
      return Note::kNothing;
    default:
      return Note::kNothing;
  }
}
#else
X11Events::X11Events(SDL_Window*) {}
X11Events::Note X11Events::Take(const SDL_SysWMmsg&) {
  return Note::kNothing;
}
#endif

}  // namespace velkaro::platform
