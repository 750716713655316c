/*
 * Opens a short-lived connection to the Wayland compositor, lists its globals with one roundtrip
 * and reports whether any of them is a wl_seat. Builds without Wayland support always report a
 * seat present.
 */
#include "platform/wayland_seat.h"

#ifdef VELKARO_WAYLAND
#include <wayland-client.h>

#include <cstring>
#endif

namespace velkaro::platform {

#ifdef VELKARO_WAYLAND
namespace {

// Registry callback: `data` points at the probe's flag, which is set when an announced global's
// interface name equals wl_seat's.
void Global(void* data, wl_registry*, uint32_t, const char* interface, uint32_t) {
  if (std::strcmp(interface, wl_seat_interface.name) == 0) *static_cast<bool*>(data) = true;
}
// The listener needs a removal callback; this one does nothing.
void GlobalRemoved(void*, wl_registry*, uint32_t) {}

}  // namespace

WaylandSeat ProbeWaylandSeat() {
  wl_display* display = wl_display_connect(nullptr);
  if (!display) return WaylandSeat::kNoCompositor;
  bool seat = false;
  static const wl_registry_listener kListener{Global, GlobalRemoved};
  wl_registry* registry = wl_display_get_registry(display);
  wl_registry_add_listener(registry, &kListener, &seat);
  // The compositor names every global in answer to the registry request.
  const bool answered = wl_display_roundtrip(display) >= 0;
  wl_registry_destroy(registry);
  wl_display_disconnect(display);
  // A failed roundtrip counts as no compositor, whatever the flag says.
  if (!answered) return WaylandSeat::kNoCompositor;
  return seat ? WaylandSeat::kPresent : WaylandSeat::kAbsent;
}
#else
// Without Wayland support the game cannot tell, and the enum counts that as present.
WaylandSeat ProbeWaylandSeat() {
  return WaylandSeat::kPresent;
}
#endif

}  // namespace velkaro::platform
