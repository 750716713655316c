// The real sound player on a sound server of the test's own (pulseaudio with
// a null sink): the server is killed under the playing game and started
// again; the player opens the device again by itself and its sounds are
// heard once more. Playing meanwhile neither blocks nor fails.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "form/builtin_assets.h"
#include "platform/sound/mixer_sound_player.h"

namespace velkaro::platform {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Runs `command` through the shell and returns all it wrote to stdout; if the pipe cannot be
// opened the result is empty, which the callers read as "not up" or "no streams".
std::string Output(const std::string& command) {
  std::string out;
  if (FILE* p = popen(command.c_str(), "r")) {
    char buf[512];
    while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
    pclose(p);
  }
  return out;
}

// A pulseaudio server with one null sink, talking on a socket in `folder`.
class SoundServer {
 public:
  // Points HOME, XDG_RUNTIME_DIR and PULSE_SERVER into `folder`, so the server started here and
  // every client in this process (pactl, parec, SDL) use the private socket; the environment stays
  // changed after the object is gone.
  explicit SoundServer(fs::path folder) : folder_(std::move(folder)) {
    fs::create_directories(folder_ / "home");
    setenv("HOME", (folder_ / "home").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", folder_.c_str(), 1);
    setenv("PULSE_SERVER", ("unix:" + Socket()).c_str(), 1);
  }
  // Stopping on scope exit means no server outlives the test, even after a failed ASSERT.
  ~SoundServer() { Stop(SIGTERM); }
  std::string Socket() const { return (folder_ / "native").string(); }
  bool Start() {
    // The server runs in the foreground (--daemonize=no), so pid_ is the server itself and Stop
    // can kill and reap it.
    pid_ = fork();
    if (pid_ == 0) {
      // 126 marks a failed redirect and 127 a failed exec, but Start learns of either only when
      // its polling runs out.
      if (!freopen("/dev/null", "w", stdout) || !freopen("/dev/null", "w", stderr)) _exit(126);
      const std::string protocol =
          "module-native-protocol-unix socket=" + Socket() + " auth-anonymous=1";
      execlp("pulseaudio", "pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1",
             "--use-pid-file=no", "--disable-shm=yes", "-L",
             "module-null-sink sink_name=probe rate=44100", "-L", protocol.c_str(), nullptr);
      _exit(127);
    }
    // Up to 100 polls 50 ms apart, about 5 s, until pactl gets an answer on the socket.
    for (int i = 0; i < 100; ++i) {
      if (Output("pactl info >/dev/null 2>&1 && echo up") == "up\n") return true;
      std::this_thread::sleep_for(50ms);
    }
    return false;
  }
  void Stop(int signal) {
    // Reaping after the signal keeps a restart from racing the old process for the socket.
    if (pid_ > 0) kill(pid_, signal), waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }
  // Streams playing into the server now.
  int Players() const {
    // One line per stream, so counting newlines counts streams; an unreachable server gives 0.
    const std::string list = Output("pactl list short sink-inputs 2>/dev/null");
    return static_cast<int>(std::count(list.begin(), list.end(), '\n'));
  }
  // Whether the sink plays something other than silence within `limit`,
  // playing `play` every 100 ms meanwhile.
  bool Heard(const std::function<void()>& play, std::chrono::milliseconds limit) const {
    const fs::path recording = folder_ / "heard.raw";
    // With `limit` 3000 ms the command starts with "timeout 3.000000", since std::to_string of a
    // double prints six decimals.
    const std::string record =
        "timeout " + std::to_string(limit.count() / 1000.0) +
        " parec -d probe.monitor --latency-msec=20 --raw --format=s16le --channels=2 "
        "--rate=44100 > " +
        recording.string() + " 2>/dev/null";
    // The recorder runs beside the play loop, so sound is captured while it is being played; it
    // captures by reference, so it must be joined here.
    std::thread recorder([&] { std::system(record.c_str()); });
    for (auto end = std::chrono::steady_clock::now() + limit;
         std::chrono::steady_clock::now() < end; std::this_thread::sleep_for(100ms))
      play();
    recorder.join();
    std::vector<char> raw(fs::file_size(recording));
    FILE* in = std::fopen(recording.c_str(), "rb");
    if (!in) return false;
    raw.resize(std::fread(raw.data(), 1, raw.size(), in));
    std::fclose(in);
    // Any nonzero byte counts as heard, since the null sink's silence is all zero samples.
    return std::any_of(raw.begin(), raw.end(), [](char b) { return b != 0; });
  }

 private:
  fs::path folder_;
  pid_t pid_ = -1;
};

TEST(SoundServer, ThePlayerComesBackWhenTheServerDoes) {
  // The pid in the name keeps parallel runs off each other's socket.
  const fs::path folder = fs::temp_directory_path() / ("velkaro-pulse-" + std::to_string(getpid()));
  fs::remove_all(folder);
  {
    SoundServer server(folder);
    ASSERT_TRUE(server.Start()) << "no sound server (apt-get install pulseaudio pulseaudio-utils)";
    // Set before OpenSoundPlayer so SDL opens its pulseaudio driver.
    setenv("SDL_AUDIODRIVER", "pulseaudio", 1);
    std::string warning;
    std::unique_ptr<SoundPlayer> player = OpenSoundPlayer(warning);
    ASSERT_TRUE(warning.empty()) << warning;
    auto wav = assets::ExplosionSound();
    auto bytes = std::make_shared<const std::vector<uint8_t>>(wav.begin(), wav.end());
    auto play = [&] { player->Play(bytes); };
    EXPECT_EQ(server.Players(), 1);
    EXPECT_TRUE(server.Heard(play, 3000ms)) << "silent before the server went away";

    // SIGKILL gives the server no chance to end its streams cleanly.
    server.Stop(SIGKILL);
    // About 1.5 s of plays with no server; each call must return without blocking.
    for (int i = 0; i < 15; ++i) play(), std::this_thread::sleep_for(100ms);  // into nothing
    ASSERT_TRUE(server.Start());
    int players = 0;
    // Up to 50 polls 100 ms apart, about 5 s, stopping at the first stream seen.
    for (int i = 0; i < 50 && players == 0; ++i) {
      std::this_thread::sleep_for(100ms);
      players = server.Players();
    }
    EXPECT_EQ(players, 1) << "the player did not come back within 5 s";
    EXPECT_TRUE(server.Heard(play, 3000ms)) << "silent after the server came back";
  }
  fs::remove_all(folder);
}

}  // namespace
}  // namespace velkaro::platform
