/*
 * Reads the Xft.dpi resource of the X display that SDL's window uses, by parsing the server's
 * resource string into a temporary Xrm database that is destroyed before returning. Without X11
 * support, or on another video driver, it gives nothing.
 */
#include "platform/display/x_resources.h"

#if defined(VELKARO_X11)
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xresource.h>
#endif

namespace velkaro::platform {

std::optional<std::string> XftDpiOf(SDL_Window* window) {
#if defined(VELKARO_X11)
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) {
    return std::nullopt;
  }
  // The resources as the server held them when the display was opened.
  const char* resources = XResourceManagerString(info.info.x11.display);
  if (!resources) return std::nullopt;
  XrmInitialize();
  XrmDatabase database = XrmGetStringDatabase(resources);
  if (!database) return std::nullopt;
  std::optional<std::string> dpi;
  char* type = nullptr;
  XrmValue value{};
  if (XrmGetResource(database, "Xft.dpi", "Xft.Dpi", &type, &value) && value.addr) {
    dpi = std::string(value.addr);
  }
  // The value was copied above because value.addr points into this database.
  XrmDestroyDatabase(database);
  return dpi;
#else
  (void)window;
  return std::nullopt;
#endif
}

}  // namespace velkaro::platform
