#include "platform/sdl_library.h"

#include <SDL.h>

#include <cstdlib>

namespace velkaro::platform {
namespace {

std::string NoDisplayLine() {
  const char* display = std::getenv("DISPLAY");
  std::string where = display && *display
                          ? std::string("no X server at DISPLAY=") + display
                          : std::string("DISPLAY is not set");
  return "velkaro: cannot open a display (" + where +
         "): run it inside a desktop session, or under Xvfb (apt-get install xvfb)";
}

}  // namespace

std::unique_ptr<SdlLibrary> SdlLibrary::Start(std::string& error) {
  // A windowed game has no business turning the desktop's compositor off.
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    error = NoDisplayLine();
    return nullptr;
  }
  return std::unique_ptr<SdlLibrary>(new SdlLibrary());
}

SdlLibrary::~SdlLibrary() { SDL_Quit(); }

}  // namespace velkaro::platform
