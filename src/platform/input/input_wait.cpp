#include "platform/input/input_wait.h"

#include <poll.h>

#ifdef VELKARO_X11
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#endif

namespace velkaro::platform {

InputWait::InputWait(SDL_Window* window) {
#ifdef VELKARO_X11
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (window && SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11) {
    display_ = info.info.x11.display;
    connection_ = ConnectionNumber(info.info.x11.display);
  }
#else
  (void)window;
#endif
}

void InputWait::Wait(int timeoutMs) const {
#ifdef VELKARO_X11
  if (display_) {
    // Whatever SDL or Xlib already holds is handled first; then the
    // connection is watched for the server's next message.
    SDL_PumpEvents();
    if (SDL_PeepEvents(nullptr, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) return;
    auto* display = static_cast<Display*>(display_);
    if (XEventsQueued(display, QueuedAlready) > 0) return;
    pollfd watched{connection_, POLLIN, 0};
    poll(&watched, 1, timeoutMs);
    return;
  }
#endif
  SDL_WaitEventTimeout(nullptr, timeoutMs);
}

}  // namespace velkaro::platform
