/*
 * Drives one game on a virtual clock. Each loop pass applies the script events due by then, then
 * the built-in player's actions, delivers the keyboard's due key-down events and runs the game's
 * due ticks with the held keys. After the tick it may feed the soak watch, write the snapshots due
 * at this exact time and print progress. Once the loop ends it writes the key=value record. All
 * helpers share one Run: the clock, the keyboard, the silent sound player, the opened game and the
 * closed flag that ends the loop early.
 */
#include "headless_run.h"

#include <fstream>
#include <iostream>
#include <memory>

#include "auto_player.h"
#include "census.h"
#include "frame_io.h"
#include "game/door.h"
#include "soak_watch.h"
#include "virtual_keyboard.h"

namespace velkaro::headless {
namespace {

// A fixed, non-zero start so that every run of the same script is the same.
constexpr uint64_t kClockStart = 1'000'000;

// Helpers dereference game, so it must be opened before any of them is called.
struct Run {
  ManualClock clock{kClockStart};
  VirtualKeyboard keys;
  SilentSoundPlayer sound;
  std::unique_ptr<GameDoor> game;
  SoakWatch watch;  // only fed when progress lines are asked for
  bool closed = false;
};

// Each key-down carries the modifiers held at that moment; a kClose result sets closed, which ends
// the main loop before the next tick runs.
void Deliver(Run& s, int key) {
  if (s.game->KeyDown(key, s.keys.Modifiers(key)) == KeyResult::kClose) s.closed = true;
}

// The player's actions go through the same virtual keyboard as script events, so they get the same
// first event and the same auto-repeat.
void ApplyAction(Run& s, const KeyAction& a, uint64_t t) {
  if (a.down)
    s.keys.Down(a.key, t);
  else
    s.keys.Up(a.key);
}

// The lines always come in the same fixed order. The frame is presented after the census is taken,
// so both describe the state left by the last tick that ran.
void WriteRecord(Run& s, uint64_t t, std::ostream& out) {
  const GameView& view = s.game->View();
  const Census c = TakeCensus(view.Objects());
  const FrameUpdate frame = s.game->Present();
  out << "time=" << t << "\nplaying=" << (view.IsPlaying() ? 1 : 0)
      << "\ngames=" << view.GamesStarted() << "\nscore=" << view.ScoreText()
      << "\nkills=" << view.KillsText() << "\nobjects=" << c.objects
      << "\nsubmarines=" << c.submarines << "\nmines=" << c.mines << "\nbullets=" << c.bullets
      << "\nexplosions=" << c.explosions << "\nmax_id=" << view.LastId()
      << "\nframe_sha256=" << FrameSha256(frame.pixels, kClientWidth, kClientHeight) << "\n";
}

// Resident memory now, for progress lines of long runs (never in the record).
long ResidentKb() {
  // Reads the VmRSS entry of the process status file; gives -1 when the file or the entry is
  // absent.
  std::ifstream status("/proc/self/status");
  std::string key;
  long kb = -1;
  while (status >> key) {
    if (key == "VmRSS:") {
      status >> kb;
      break;
    }
  }
  return kb;
}

// Called on every loop pass while progress is on, so the peaks and the id check see every tick,
// not only the reported ones.
void Watch(Run& s) {
  const GameView& view = s.game->View();
  const std::vector<SeenObject> objects = view.Objects();
  std::vector<ObjectId> ids;
  ids.reserve(objects.size());
  for (const SeenObject& o : objects) ids.push_back(o.id);
  s.watch.Observe(ids, TakeCensus(objects), view.KillsText());
}

// Progress goes to stderr, so it never mixes with a record written to standard output.
void Progress(Run& s, uint64_t t) {
  WriteRecord(s, t, std::cerr);
  const SoakFigures& f = s.watch.Figures();
  std::cerr << "rss_kb=" << ResidentKb() << "\npeak_objects=" << f.peakObjects
            << "\npeak_submarines=" << f.peakSubmarines << "\npeak_mines=" << f.peakMines
            << "\npeak_bullets=" << f.peakBullets << "\npeak_explosions=" << f.peakExplosions
            << "\nids_increasing=" << (f.idsIncreasing ? 1 : 0)
            << "\nticks_over_submarine_bound=" << f.ticksOverSubmarineBound << "\n";
}

// An empty path means no record was asked for and counts as success. Otherwise the stream's state
// after writing tells whether the file could be opened and written.
bool Record(Run& s, uint64_t t, const std::string& path) {
  if (path.empty()) return true;
  if (path == "-") {
    WriteRecord(s, t, std::cout);
    return true;
  }
  std::ofstream file(path);
  WriteRecord(s, t, file);
  return static_cast<bool>(file);
}

bool Snapshot(Run& s, const std::string& path) {
  const FrameUpdate frame = s.game->Present();
  return WriteFramePng(path, frame.pixels, kClientWidth, kClientHeight);
}

}  // namespace

// Returns 1 when the game cannot be opened or a snapshot or the record cannot be written, and 0
// otherwise; a failed snapshot does not stop the run.
int RunHeadless(const RunOptions& options) {
  Run s;
  std::string error;
  s.game = OpenGame(s.clock, s.sound, error);
  if (!s.game) {
    std::cerr << error << "\n";
    return 1;
  }

  AutoPlayer player;
  size_t nextEvent = 0;
  int status = 0;
  uint64_t t = 0;
  // Each step of the virtual clock is one tick of the schedule every host
  // runs by; keys and the built-in player act between ticks.
  for (; t <= options.untilMs; t += kTickMs, s.clock.Advance(kTickMs)) {
    // The script is sorted by time, so one forward index is enough. Every event at or before t is
    // applied now; e.g. an event at 7 ms takes effect at t=10 with 5 ms ticks.
    for (; nextEvent < options.script.size() && options.script[nextEvent].atMs <= t; ++nextEvent) {
      const ScriptEvent& e = options.script[nextEvent];
      if (e.kind == ScriptEvent::Kind::kDown)
        s.keys.Down(e.key, t);
      else
        s.keys.Up(e.key);
    }
    if (options.autoplay) {
      for (const KeyAction& a : player.Decide(s.game->View(), t, s.keys)) ApplyAction(s, a, t);
    }
    // Key events are delivered before the tick so that it sees their effect; a closing key stops
    // the run without running that tick.
    for (int key : s.keys.TakeDueEvents(t)) Deliver(s, key);
    if (s.closed) break;
    s.game->RunDueTicks(s.keys.Held());
    if (options.reportEveryMs) Watch(s);
    // A snapshot is taken only when its time equals a tick time exactly; e.g. with 5 ms ticks,
    // 1502 is never reached.
    for (const auto& [at, path] : options.snapshots) {
      if (at == t && !Snapshot(s, path)) {
        std::cerr << "velkaro-headless: cannot write " << path << "\n";
        status = 1;
      }
    }
    // The final check skips a report at time zero.
    if (options.reportEveryMs && t % options.reportEveryMs == 0 && t) Progress(s, t);
  }
  // A run that reaches the end leaves t one tick past untilMs, so t is clamped back; e.g. untilMs
  // 12 runs ticks 0, 5 and 10, exits at 15, and the record says 12.
  if (t > options.untilMs) t = options.untilMs;
  if (!Record(s, t, options.recordPath)) {
    std::cerr << "velkaro-headless: cannot write " << options.recordPath << "\n";
    status = 1;
  }
  return status;
}

}  // namespace velkaro::headless
