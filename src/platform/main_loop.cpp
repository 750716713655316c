#include "platform/main_loop.h"

#include <SDL.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>

#include "platform/input/event_pump.h"
#include "platform/input/input_wait.h"
#include "platform/input/sdl_key_state.h"

namespace velkaro::platform {
namespace {

constexpr uint64_t kOpenerLookMs = 50;

// Presents at most once per refresh of the screen, and at once when the stage
// says its repaints are overdue (it does so 100 ms after the last forced one).
// A window nobody can see gets nothing; it is drawn whole when seen again.
class FramePacer {
 public:
  FramePacer(GameDoor& game, DisplayWindow& display)
      : game_(game), display_(display), interval_(display.RefreshIntervalMs()) {}

  void PresentIfDue(uint64_t now, bool reshow, bool seen) {
    if (!seen) return;
    if (!reshow && !game_.RepaintDue() && now - lastShown_ < interval_) return;
    const FrameUpdate frame = game_.Present();
    if (frame.changed.empty() && !reshow) return;
    display_.Upload(frame.pixels, frame.stride, frame.changed);
    display_.Show();
    lastShown_ = now;
  }
  // When changed areas held back for the refresh must go out.
  std::optional<uint64_t> NextPresentAt(bool seen) const {
    if (!seen || !game_.HasPendingAreas()) return std::nullopt;
    return lastShown_ + interval_;
  }

 private:
  GameDoor& game_;
  DisplayWindow& display_;
  uint64_t interval_;
  uint64_t lastShown_ = 0;
};

// Handles every event that has come in, and the gamepads' key repeats.
// False once the program should end.
bool HandleEvents(EventPump& pump, uint64_t now) {
  pump.FinishOpening();
  SDL_PumpEvents();
  SDL_Event events[32];
  int count;
  while ((count = SDL_PeepEvents(events, 32, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT)) > 0) {
    for (int i = 0; i < count; ++i) {
      if (!pump.Handle(events[i], now)) return false;
    }
  }
  return pump.RepeatPadKeys(now);
}

// Sleeps until the next tick with work, a gamepad repeat, a held-back
// present, or input, whichever comes first. Presents wait for a tick, as
// they always have. When the next tick is at most one period away the loop
// simply sleeps till then, and input waits for that tick as it always has:
// in play, waking for every key repeat as well would cost more wake-ups.
void WaitForWork(const GameDoor& game, const FramePacer& pacer, const EventPump& pump,
                 const Gamepads& pads, const InputWait& input, const Clock& clock) {
  uint64_t wake = UINT64_MAX;
  if (auto work = game.NextTickWithWork()) wake = *work;
  if (auto present = pacer.NextPresentAt(pump.Seen()))
    wake = std::min(wake, game.TickAtOrAfter(*present));
  if (auto repeat = pads.NextRepeatAt()) wake = std::min(wake, *repeat);
  const uint64_t now = clock.NowMs();
  uint64_t wait = wake > now ? wake - now : 0;
  // SDL reads gamepads only when pumped: with one plugged in, it is pumped
  // at least once per tick.
  if (pads.AnyOpen()) wait = std::min<uint64_t>(wait, kTickMs);
  // The desktop's opener says nothing when it ends: look now and then.
  if (pump.Opening()) wait = std::min<uint64_t>(wait, kOpenerLookMs);
  if (wait == 0) return;
  if (wait <= static_cast<uint64_t>(kTickMs)) {
    SDL_Delay(static_cast<Uint32>(wait));
  } else {
    // Input ends the sleep early; with nothing at all to wait for, only input.
    input.Wait(wait > INT_MAX ? -1 : static_cast<int>(wait));
  }
}

// Off by default. With VELKARO_FIRST_FRAME_REPORT set, one line on stderr gives
// the wall-clock time at which the first frame was presented, so that
// bench/real_binary.sh can measure the start-up time of the real binary.
void ReportFirstFrame() {
  if (!std::getenv("VELKARO_FIRST_FRAME_REPORT")) return;
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  std::fprintf(stderr, "velkaro: first frame presented at %lld.%09ld\n",
               static_cast<long long>(now.tv_sec), now.tv_nsec);
}

}  // namespace

int RunMainLoop(GameDoor& game, DisplayWindow& display, PointerCursors& cursors, Gamepads& pads,
                const SdlClock& clock) {
  EventPump pump(game, display, cursors, pads);
  FramePacer pacer(game, display);
  pacer.PresentIfDue(clock.NowMs(), true, true);
  ReportFirstFrame();
  // The stage takes the keyboard when first shown; never again after that,
  // so a minimised or lowered window stays where the player put it.
  SDL_RaiseWindow(display.Handle());
  const InputWait input(display.Handle());
  for (;;) {
    // The ticks that fell due while asleep come before the input that woke
    // the loop: they happened first. Events are pumped only between ticks,
    // so one look at the keyboard serves every tick that fell due.
    game.RunDueTicks(SampleHeldKeys(pads));
    if (!HandleEvents(pump, clock.NowMs())) return 0;
    pacer.PresentIfDue(clock.NowMs(), pump.TakeReshow(), pump.Seen());
    WaitForWork(game, pacer, pump, pads, input, clock);
  }
}

}  // namespace velkaro::platform
