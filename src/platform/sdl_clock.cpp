/*
 * A millisecond clock that is SDL's ticks shifted past the steady clock's count at start.
 */
#include "platform/sdl_clock.h"

#include <SDL.h>

#include <chrono>

namespace velkaro::platform {

SdlClock::SdlClock() {
  auto uptime = std::chrono::steady_clock::now().time_since_epoch();
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(uptime).count();
  uint64_t upMs = ms > 0 ? static_cast<uint64_t>(ms) : 0;
  uint64_t ticks = SDL_GetTicks64();
  // The added 1 keeps NowMs above zero even when the steady count trails SDL's ticks.
  offset_ = 1 + (upMs > ticks ? upMs - ticks : 0);
}

uint64_t SdlClock::NowMs() const {
  return SDL_GetTicks64() + offset_;
}

}  // namespace velkaro::platform
