#include "platform/sdl_library.h"

#include <SDL.h>

#include <cstdlib>

#include "platform/display/x11_window_props.h"
#include "platform/quiet_stderr.h"

namespace velkaro::platform {
namespace {

std::string NoDisplayLine() {
  const char* display = std::getenv("DISPLAY");
  std::string where = display && *display ? std::string("no X server at DISPLAY=") + display
                                          : std::string("DISPLAY is not set");
  return "velkaro: cannot open a display (" + where +
         "): run it inside a desktop session, or under Xvfb (apt-get install xvfb)";
}

// The driver the user names in SDL_VIDEODRIVER, and why SDL refused it.
bool StartNamedDriver(const char* driver, std::string& error) {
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
