#include "headless_run.h"

#include <fstream>
#include <iostream>
#include <memory>

#include "auto_player.h"
#include "census.h"
#include "frame_io.h"
#include "game/session.h"
#include "form/game_window.h"
#include "stage/key_codes.h"
#include "soak_watch.h"
#include "virtual_keyboard.h"

namespace velkaro::headless {
namespace {

// A fixed, non-zero start so that every run of the same script is the same.
constexpr uint64_t kClockStart = 1'000'000;
constexpr uint64_t kTickMs = 5;

struct Run {
  ManualClock clock{kClockStart};
  VirtualKeyboard keys;
  SilentSoundPlayer sound;
  std::unique_ptr<Session> session;
  GameWindow* window = nullptr;
  Game* game = nullptr;
  SoakWatch watch;  // only fed when progress lines are asked for
  bool closed = false;
};

void Deliver(Run& s, int key) {
  if (s.window->KeyDown(key, s.keys.Modifiers(key)) == GameWindow::KeyResult::kClose)
    s.closed = true;
}

void ApplyAction(Run& s, const KeyAction& a, uint64_t t) {
  if (a.down) s.keys.Down(a.key, t);
  else s.keys.Up(a.key);
}

void WriteRecord(Run& s, uint64_t t, std::ostream& out) {
  const Census c = TakeCensus(s.window->GetStage());
  const Stage& stage = s.window->GetStage();
  s.window->Present();
  out << "time=" << t << "\nplaying=" << (s.game->IsPlaying() ? 1 : 0) << "\ngames=" << s.game->GamesStarted()
      << "\nscore=" << stage.GetObjectText(s.game->ScoreCounterObject())
      << "\nkills=" << stage.GetObjectText(s.game->KillCounterObject()) << "\nobjects=" << c.objects
      << "\nsubmarines=" << c.submarines << "\nmines=" << c.mines << "\nbullets=" << c.bullets
      << "\nexplosions=" << c.explosions << "\nmax_id=" << stage.LastId()
      << "\nframe_sha256=" << FrameSha256(s.window->Frame(), stage.Width(), stage.Height())
      << "\n";
}

// Resident memory now, for progress lines of long runs (never in the record).
long ResidentKb() {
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

void Watch(Run& s) {
  const Stage& stage = s.window->GetStage();
  s.watch.Observe(stage.Ids(), TakeCensus(stage), stage.GetObjectText(s.game->KillCounterObject()));
}

void Progress(Run& s, uint64_t t) {
  WriteRecord(s, t, std::cerr);
  const SoakFigures& f = s.watch.Figures();
  std::cerr << "rss_kb=" << ResidentKb() << "\npeak_objects=" << f.peakObjects
            << "\npeak_submarines=" << f.peakSubmarines << "\npeak_mines=" << f.peakMines
            << "\npeak_bullets=" << f.peakBullets << "\npeak_explosions=" << f.peakExplosions
            << "\nids_increasing=" << (f.idsIncreasing ? 1 : 0)
            << "\nticks_over_submarine_bound=" << f.ticksOverSubmarineBound << "\n";
}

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
  s.window->Present();
  const Stage& stage = s.window->GetStage();
  return WriteFramePng(path, s.window->Frame(), stage.Width(), stage.Height());
}

}  // namespace

int RunHeadless(const RunOptions& options) {
  Run s;
  std::string error;
  s.session = Session::Start(s.clock, s.sound, error);
  if (!s.session) {
    std::cerr << error << "\n";
    return 1;
  }
  s.window = &s.session->Window();
  s.game = &s.session->GetGame();

  AutoPlayer player;
  size_t nextEvent = 0;
  int status = 0;
  uint64_t t = 0;
  for (; t <= options.untilMs; t += kTickMs, s.clock.Advance(kTickMs)) {
    for (; nextEvent < options.script.size() && options.script[nextEvent].atMs <= t; ++nextEvent) {
      const ScriptEvent& e = options.script[nextEvent];
      if (e.kind == ScriptEvent::Kind::kDown) s.keys.Down(e.key, t);
      else s.keys.Up(e.key);
    }
    if (options.autoplay) {
      for (const KeyAction& a : player.Decide(s.window->GetStage(), t, s.keys)) ApplyAction(s, a, t);
    }
    for (int key : s.keys.TakeDueEvents(t)) Deliver(s, key);
    if (s.closed) break;
    s.session->Tick(s.keys.Held());
    if (options.reportEveryMs) Watch(s);
    for (const auto& [at, path] : options.snapshots) {
      if (at == t && !Snapshot(s, path)) {
        std::cerr << "velkaro-headless: cannot write " << path << "\n";
        status = 1;
      }
    }
    if (options.reportEveryMs && t % options.reportEveryMs == 0 && t) Progress(s, t);
  }
  if (t > options.untilMs) t = options.untilMs;
  if (!Record(s, t, options.recordPath)) {
    std::cerr << "velkaro-headless: cannot write " << options.recordPath << "\n";
    status = 1;
  }
  return status;
}

}  // namespace velkaro::headless
