// The real game started the way some launchers and wrappers start it: with
// standard output and error closed, with only standard error closed, or with
// both going into a pipe whose reader has gone. In each it shows its window,
// plays, and ends on Esc with status 0, with no audio device so that it has a
// line to write.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>
#include <ostream>
#include <string>

#include "faults/game_process.h"

namespace velkaro::faults {
namespace {

struct Launch {
  const char* name;
  std::function<void()> streams;  // run in the child just before the game starts
};

void PrintTo(const Launch& launch, std::ostream* out) {
  *out << launch.name;
}

void CloseOutputAndError() {
  close(STDOUT_FILENO);
  close(STDERR_FILENO);
}

void CloseError() {
  close(STDERR_FILENO);
}

// As `velkaro 2>&1 | true`: the reader is gone before the first line.
void IntoUnreadPipe() {
  int ends[2];
  if (pipe(ends) != 0) _exit(125);
  dup2(ends[1], STDOUT_FILENO);
  dup2(ends[1], STDERR_FILENO);
  close(ends[0]);
  close(ends[1]);
}

class StandardStreams : public WithDisplayFrom<230>,
                        public ::testing::WithParamInterface<Launch> {};

TEST_P(StandardStreams, PlaysAndEndsOnEscWithStatusZero) {
  const fs::path folder = FreshFolder(std::string("streams-") + GetParam().name);
  {
    Game game(folder, {"SDL_VIDEODRIVER"}, On({{"SDL_AUDIODRIVER", "no-such-device"}}),
              GetParam().streams);
    ASSERT_FALSE(FocusedWindow().empty()) << "no window titled Velkaro appeared";
    X("xdotool key --delay 100 F2 space space");
    std::this_thread::sleep_for(1s);
    ASSERT_TRUE(game.Running()) << "ended with status " << game.Wait(0ms).status;
    X("xdotool key Escape");
    const Ended ended = game.Wait(5s);
    EXPECT_EQ(ended.status, 0) << (ended.status == -1 ? "hangs after Esc" : ended.errors);
  }
  for (const fs::path& file : FilesIn(folder)) ADD_FAILURE() << "the game wrote " << file;
}

INSTANTIATE_TEST_SUITE_P(Launches, StandardStreams,
                         ::testing::Values(Launch{"output_and_error_closed", CloseOutputAndError},
                                           Launch{"error_closed", CloseError},
                                           Launch{"error_into_unread_pipe", IntoUnreadPipe}),
                         [](const auto& launch) { return std::string(launch.param.name); });

}  // namespace
}  // namespace velkaro::faults
