#include "platform/main_loop.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "platform/event_pump.h"
#include "platform/sdl_key_state.h"
#include "platform/tick_schedule.h"

namespace velkaro::platform {
namespace {

// Presents at most once per refresh of the screen, and at once when the stage
// says its repaints are overdue (it does so 100 ms after the last forced one).
class Presenter {
 public:
  Presenter(GameWindow& window, DisplayWindow& display)
      : window_(window), display_(display), interval_(display.RefreshIntervalMs()) {}

  void PresentIfDue(uint64_t now, bool reshow) {
    if (!reshow && !window_.RepaintDue() && now - lastShown_ < interval_) return;
    std::vector<Rect> areas = window_.Present();
    if (areas.empty() && !reshow) return;
    display_.Upload(window_.Frame(), window_.FrameStride(), areas);
    display_.Show();
    lastShown_ = now;
  }

 private:
  GameWindow& window_;
  DisplayWindow& display_;
  uint64_t interval_;
  uint64_t lastShown_ = 0;
};

// Handles every event that has come in. One pump per tick: each pump costs a
// few reads from the display connection, and a key waits at most one tick.
// False once the program should end.
bool HandleEvents(EventPump& pump) {
  pump.FinishOpening();
  SDL_PumpEvents();
  SDL_Event events[32];
  int count;
  while ((count = SDL_PeepEvents(events, 32, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT)) > 0) {
    for (int i = 0; i < count; ++i) {
      if (!pump.Handle(events[i])) return false;
    }
  }
  return true;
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

int RunMainLoop(GameWindow& window, DisplayWindow& display, PointerCursors& cursors,
                const Clock& clock) {
  EventPump pump(window, cursors);
  Presenter presenter(window, display);
  presenter.PresentIfDue(clock.NowMs(), true);
  ReportFirstFrame();
  SDL_RaiseWindow(display.Handle());  // the stage takes the keyboard when shown
  TickSchedule ticks(clock.NowMs());
  for (;;) {
    // Sleep until the next tick; the CPU stays idle between ticks.
    if (uint64_t wait = ticks.WaitMs(clock.NowMs())) SDL_Delay(static_cast<Uint32>(wait));
    if (!HandleEvents(pump)) return 0;
    uint64_t now = clock.NowMs();
    // Events are pumped only between ticks, so one look at the keyboard
    // serves every tick that fell due.
    const HeldKeys held = SampleHeldKeys();
    for (int due = ticks.Due(now); due > 0; --due) window.Tick(held);
    presenter.PresentIfDue(clock.NowMs(), pump.TakeReshow());
  }
}

}  // namespace velkaro::platform
