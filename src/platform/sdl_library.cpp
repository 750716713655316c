#include "platform/sdl_library.h"

#include <SDL.h>
#include <strings.h>

#include <cstdlib>

#include "platform/display/x11_window_props.h"
#include "platform/quiet_stderr.h"
#include "platform/wayland_seat.h"

namespace velkaro::platform {
namespace {

std::string NoDisplayLine() {
  const char* display = std::getenv("DISPLAY");
  std::string where = display && *display ? std::string("no X server at DISPLAY=") + display
                                          : std::string("DISPLAY is not set");
  return "velkaro: cannot open a display (" + where +
         "): run it inside a desktop session, or under Xvfb (apt-get install xvfb)";
}

bool DisplaySet() {
  const char* display = std::getenv("DISPLAY");
  return display && *display;
}

std::string SeatlessLine() {
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  const char* display = std::getenv("DISPLAY");
  return std::string("velkaro: the Wayland compositor at WAYLAND_DISPLAY=") +
         (wayland && *wayland ? wayland : "wayland-0") +
         " offers no input seat (wl_seat) for the keys, and " +
         (DisplaySet() ? std::string("no X server answers at DISPLAY=") + display
                       : std::string("DISPLAY is not set")) +
         " to play on X11 instead";
}

// SDL 2.26 crashes in its start-up on a Wayland compositor without an input
// seat; the game asks the compositor first.
bool WaylandWithoutSeat() {
  return ProbeWaylandSeat() == WaylandSeat::kAbsent;
}

// X11 in place of a seatless Wayland, over whatever SDL_VIDEODRIVER says.
bool StartX11Instead(std::string& error) {
  bool started = false;
  if (DisplaySet()) {
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "x11", SDL_HINT_OVERRIDE);
    QuietStderr quiet;
    started = SDL_Init(SDL_INIT_VIDEO) == 0;
  }
  if (!started) error = SeatlessLine();
  return started;
}

// The driver the user names in SDL_VIDEODRIVER, and why SDL refused it.
bool StartNamedDriver(const char* driver, std::string& error) {
  if (strncasecmp(driver, "wayland", 7) == 0 && WaylandWithoutSeat()) {
    return StartX11Instead(error);
  }
  bool started = false;
  {
    QuietStderr quiet;
    started = SDL_Init(SDL_INIT_VIDEO) == 0;
  }
  if (!started) {
    error = std::string("velkaro: cannot use the video driver \"") + driver +
            "\" named in SDL_VIDEODRIVER: " + SDL_GetError();
  }
  return started;
}

// SDL falls back to its off-screen driver when no display is there; a game
// nobody can see is no use, so only real displays count (unless the user
// names a driver in SDL_VIDEODRIVER).
bool StartVideo(std::string& error) {
  if (const char* driver = std::getenv("SDL_VIDEODRIVER")) return StartNamedDriver(driver, error);
  QuietStderr quiet;
  for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
    std::string name = SDL_GetVideoDriver(i);
    if (name == "offscreen" || name == "dummy" || name == "evdev") continue;
    // X11, tried first, did not start: the reason is then the missing seat.
    if (name == "wayland" && WaylandWithoutSeat()) {
      error = SeatlessLine();
      return false;
    }
    SDL_SetHint(SDL_HINT_VIDEODRIVER, name.c_str());
    if (SDL_Init(SDL_INIT_VIDEO) == 0) return true;
  }
  error = NoDisplayLine();
  return false;
}

}  // namespace

std::unique_ptr<SdlLibrary> SdlLibrary::Start(std::string& error) {
#if defined(__unix__)
  // The game writes no files: keep Mesa from filling a shader cache in the
  // user's home for the few shaders SDL's renderer compiles.
  setenv("MESA_SHADER_CACHE_DISABLE", "true", 0);
  setenv("MESA_GLSL_CACHE_DISABLE", "true", 0);
  // Window class (X11) and app id (Wayland) = the desktop entry's id, so docks group them.
  setenv("SDL_VIDEO_X11_WMCLASS", "example.morvane.Velkaro", 0);
#endif
  // A windowed game has no business turning the desktop's compositor off.
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  if (!StartVideo(error)) return nullptr;
  SayWhenTheX11DisplayIsLost();
  return std::unique_ptr<SdlLibrary>(new SdlLibrary());
}

SdlLibrary::~SdlLibrary() {
  SDL_Quit();
}

}  // namespace velkaro::platform
