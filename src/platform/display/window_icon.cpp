#include "platform/display/window_icon.h"

#include <vector>

#include "game/door.h"
#include "platform/display/x11_window_props.h"

namespace velkaro::platform {
namespace {

// SDL takes one picture: the 32-pixel one, else the largest.
const HostPicture& OneForSdl(const std::vector<HostPicture>& icons) {
  for (const HostPicture& icon : icons)
    if (icon.width == 32) return icon;
  return icons.back();
}

}  // namespace

void SetWindowIcon(SDL_Window* window) {
  std::vector<HostPicture> icons = WindowIcons();
  if (icons.empty()) return;
  const HostPicture& one = OneForSdl(icons);
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(one.argb.data()), one.width,
                                         one.height, 32, one.width * 4, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) return;
  SDL_SetWindowIcon(window, surface);  // SDL keeps its own copy
  SDL_FreeSurface(surface);
  SetX11Icons(window, icons);
}

}  // namespace velkaro::platform
