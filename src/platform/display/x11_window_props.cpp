#include "platform/display/x11_window_props.h"

#ifdef VELKARO_X11
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <thread>
#endif

namespace velkaro::platform {

#ifdef VELKARO_X11
namespace {

struct X11Window {
  Display* display = nullptr;
  Window window = 0;
};

// SDL's display connection and window, or nothing on another video driver.
X11Window Native(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return {};
  return {info.info.x11.display, info.info.x11.window};
}

// The 32-bit items of a CARDINAL or ATOM property; Xlib hands them out as longs.
std::vector<unsigned long> Cardinals(const X11Window& x, Window on, const char* name, Atom type) {
  Atom actualType = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  Atom property = XInternAtom(x.display, name, False);
  std::vector<unsigned long> values;
  if (XGetWindowProperty(x.display, on, property, 0, 1024, False, type, &actualType, &format,
                         &count, &after, &data) == Success &&
      actualType == type && format == 32) {
    auto* items = reinterpret_cast<unsigned long*>(data);
    values.assign(items, items + count);
  }
  if (data) XFree(data);
  return values;
}

bool ManagerDrawsFrames(const X11Window& x) {
  Atom extents = XInternAtom(x.display, "_NET_FRAME_EXTENTS", False);
  std::vector<unsigned long> supported =
      Cardinals(x, DefaultRootWindow(x.display), "_NET_SUPPORTED", XA_ATOM);
  return std::find(supported.begin(), supported.end(), extents) != supported.end();
}

// left, right, top, bottom; empty until the window manager has set them.
// A manager that announces them sets them as it frames the window; a short
// wait covers one that does so just after the window is mapped.
std::vector<unsigned long> FrameExtents(const X11Window& x) {
  using namespace std::chrono_literals;
  for (int attempt = 0; attempt < 40; ++attempt) {
    XSync(x.display, False);
    std::vector<unsigned long> extents = Cardinals(x, x.window, "_NET_FRAME_EXTENTS", XA_CARDINAL);
    if (extents.size() == 4) return extents;
    std::this_thread::sleep_for(5ms);
  }
  return {};
}

int DisplayLost(Display*) {
  static const char kLine[] = "velkaro: the display connection was lost\n";
  ssize_t ignored = write(STDERR_FILENO, kLine, sizeof kLine - 1);
  (void)ignored;
  _exit(1);  // nothing more can be done on a connection that is gone
}

}  // namespace

void SetX11Icons(SDL_Window* window, const std::vector<HostPicture>& icons) {
  X11Window x = Native(window);
  if (!x.display || icons.empty()) return;
  std::vector<unsigned long> data;
  for (const HostPicture& icon : icons) {
    data.push_back(static_cast<unsigned long>(icon.width));
    data.push_back(static_cast<unsigned long>(icon.height));
    data.insert(data.end(), icon.argb.begin(), icon.argb.end());
  }
  XChangeProperty(x.display, x.window, XInternAtom(x.display, "_NET_WM_ICON", False), XA_CARDINAL,
                  32, PropModeReplace, reinterpret_cast<const unsigned char*>(data.data()),
                  static_cast<int>(data.size()));
  XFlush(x.display);
}

void SetX11LegacyTitle(SDL_Window* window, const std::string& utf8) {
  X11Window x = Native(window);
  if (!x.display) return;
  char* list[] = {const_cast<char*>(utf8.c_str())};
  XTextProperty title;
  if (Xutf8TextListToTextProperty(x.display, list, 1, XCompoundTextStyle, &title) < Success) return;
  XSetWMName(x.display, x.window, &title);
  XFree(title.value);
  XFlush(x.display);
}

void CentreX11Frame(SDL_Window* window) {
  // A fullscreen window has no frame to place.
  if (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) return;
  X11Window x = Native(window);
  if (!x.display || !ManagerDrawsFrames(x)) return;
  std::vector<unsigned long> extents = FrameExtents(x);
  if (extents.empty()) return;
  int width = 0, height = 0;
  SDL_GetWindowSize(window, &width, &height);
  const int outerWidth = width + static_cast<int>(extents[0] + extents[1]);
  const int outerHeight = height + static_cast<int>(extents[2] + extents[3]);
  SDL_Rect screen;
  const int index = std::max(0, SDL_GetWindowDisplayIndex(window));
  if (SDL_GetDisplayBounds(index, &screen) != 0) return;
  SDL_Rect usable = screen;
  SDL_GetDisplayUsableBounds(index, &usable);
  // A frame larger than the screen goes no further up or left than the
  // usable area's corner: its title bar must stay where the pointer can
  // take it.
  const int left = std::max(usable.x, screen.x + (screen.w - outerWidth) / 2);
  const int top = std::max(usable.y, screen.y + (screen.h - outerHeight) / 2);
  // With the usual north-west gravity the manager puts the frame's outer
  // corner where the window asks to be.
  XMoveWindow(x.display, x.window, left, top);
  XFlush(x.display);
}

void SayWhenTheX11DisplayIsLost() {
  XSetIOErrorHandler(DisplayLost);
}
#else
void SetX11Icons(SDL_Window*, const std::vector<HostPicture>&) {}
void SetX11LegacyTitle(SDL_Window*, const std::string&) {}
void CentreX11Frame(SDL_Window*) {}
void SayWhenTheX11DisplayIsLost() {}
#endif

}  // namespace velkaro::platform
