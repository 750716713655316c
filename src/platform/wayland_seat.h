#pragma once
// Whether the Wayland compositor the game would connect to (WAYLAND_DISPLAY)
// offers an input seat. SDL cannot start on one without: it crashes inside
// its start-up, so the game asks first and goes elsewhere or says why.

namespace velkaro::platform {

enum class WaylandSeat {
  kNoCompositor,  // none answers (SDL then fails cleanly by itself)
  kAbsent,        // a compositor without wl_seat among its globals
  kPresent,       // one with a seat, or the game cannot tell
};

WaylandSeat ProbeWaylandSeat();

}  // namespace velkaro::platform
