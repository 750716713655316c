#pragma once
// The one door between the game and whatever hosts it: the desktop, the
// browser, the headless runner. A host turns its own events into these
// calls, runs the ticks that fell due, and shows the frame; it implements the
// clock and the sound sink the game asks for. Nothing here blocks, starts a
// thread or waits, so a host driven by animation frames uses it the same way
// as one that sleeps between wake-ups.
//
// A host includes this header (which brings the key codes, held keys, the
// clock and sound sink it implements, and the tick length) and at most the
// plain media types it hands on (rectangles, sound bytes and their mix);
// nothing else of the game.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "form/branding.h"
#include "form/key_result.h"
#include "game/game_view.h"
#include "media/rect.h"
#include "media/sound/sound_player.h"
#include "stage/held_keys.h"
#include "stage/key_codes.h"
#include "stage/key_repeat.h"
#include "stage/system_colours.h"
#include "stage/time/clock.h"
#include "stage/time/tick_schedule.h"

namespace velkaro {

// What Present() composed: the whole 598 x 368 frame, 0x00RRGGBB row by row,
// and the rectangles of it that changed since the last present.
struct FrameUpdate {
  const uint32_t* pixels = nullptr;
  int stride = kClientWidth;
  std::vector<Rect> changed;
};

class GameDoor {
 public:
  virtual ~GameDoor() = default;

  // A key went down (a held key's repeats too), as the design's virtual-key
  // code with its modifier bits. Esc alone closes, Tab alone goes nowhere.
  virtual KeyResult KeyDown(int virtualKey, int modifiers) = 0;

  // The pointer, in picture pixels. A left press on the link strip gives the
  // address to open; the host then says once whether it opened.
  virtual void MouseMove(int x, int y) = 0;
  virtual void MouseLeave() = 0;
  virtual std::optional<std::string> MouseDown(bool leftButton, int x, int y) = 0;
  virtual void LinkOpened(bool success) = 0;
  // Whether the pointer should show the hand (it is over the link strip).
  virtual bool PointerOverLink() const = 0;

  // Runs every 5 ms tick that fell due by the clock's now, each seeing the
  // clock at its own time, with the keys held now. Ticks that would change
  // nothing are skipped; after a long stall only the last few are made up.
  virtual void RunDueTicks(const HeldKeys& held) = 0;
  // When a tick next has work (the time of that tick), or nothing while the
  // game waits only for input: a host may sleep until then.
  virtual std::optional<uint64_t> NextTickWithWork() const = 0;
  // The first tick at or after `time`: a held-back present goes out with it.
  virtual uint64_t TickAtOrAfter(uint64_t time) const = 0;

  // Whether something changed that Present() has not composed yet, and
  // whether the game asks for its repaints to go out now.
  virtual bool HasPendingAreas() const = 0;
  virtual bool RepaintDue() const = 0;
  // Composes what changed. The first present, and the first after
  // RedrawAll(), covers the whole frame.
  virtual FrameUpdate Present() = 0;
  // The host's screen lost what it showed: the next present redraws all.
  virtual void RedrawAll() = 0;

  // What is on the stage, read-only: for the headless runner and tests.
  virtual const GameView& View() const = 0;
};

// The game, laid out and showing its start screen, with the system's fonts;
// nullptr and one line in `error` when no usable font is installed.
std::unique_ptr<GameDoor> OpenGame(const Clock& clock, SoundPlayer& sound, std::string& error);

// A picture for the host's own chrome (the window icon, the pointer):
// 0xAARRGGBB row by row, AA 255 opaque; the hot spot for a pointer.
struct HostPicture {
  int width = 0, height = 0;
  std::vector<uint32_t> argb;
  int hotX = 0, hotY = 0;
};
// Every built-in icon size that decodes, smallest first.
std::vector<HostPicture> WindowIcons();
// The pointing hand shown over the link strip: 32 x 32, its hot spot in the
// tip of the index finger.
inline constexpr int kHandPointerSize = 32;
HostPicture HandPointer();

}  // namespace velkaro
