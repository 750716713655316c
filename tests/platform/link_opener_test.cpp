// The link's opener with stand-in programs: one that succeeds, one that
// fails, one that is not there, and a slow one that ends only when the test
// lets it. The address reaches the program as its one argument, untouched.

#include "platform/link_opener.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>

namespace velkaro::platform {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

class LinkOpenerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("velkaro-opener-" + std::to_string(getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  // A stand-in opener: writes its arguments one per line, then runs `body`.
  std::string StandIn(const std::string& name, const std::string& body) {
    const fs::path program = folder_ / name;
    std::ofstream(program) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done >> "
                           << Arguments() << "\n"
                           << body << "\n";
    fs::permissions(program, fs::perms::owner_all);
    return program.string();
  }
  fs::path Arguments() const { return folder_ / "arguments"; }
  std::string Read(const fs::path& file) const {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // The outcome once the opener has ended (gives up after 10 s).
  static std::optional<bool> Outcome(LinkOpener& opener) {
    for (int i = 0; i < 1000; ++i) {
      if (std::optional<bool> outcome = opener.TakeOutcome()) return outcome;
      std::this_thread::sleep_for(10ms);
    }
    return std::nullopt;
  }

  fs::path folder_;
};

TEST_F(LinkOpenerTest, SuccessAndFailureComeFromTheExitStatus) {
  struct Case {
    const char* body;
    bool success;
  };
  for (const Case& c : {Case{"exit 0", true}, Case{"exit 1", false}, Case{"exit 3", false},
                        Case{"kill -TERM $$", false}}) {
    LinkOpener opener(StandIn("opener", c.body));
    ASSERT_TRUE(opener.Start("https://morvane.example/")) << c.body;
    EXPECT_EQ(Outcome(opener), std::optional<bool>(c.success)) << c.body;
    EXPECT_FALSE(opener.Busy());
    EXPECT_EQ(opener.TakeOutcome(), std::nullopt) << "an ending is reported once";
  }
}

TEST_F(LinkOpenerTest, TheAddressIsOneArgumentThatNoShellTouches) {
  const std::string address = "https://morvane.example/a b;touch \"$HOME/x\" `id` *";
  LinkOpener opener(StandIn("opener", "exit 0"));
  ASSERT_TRUE(opener.Start(address));
  EXPECT_EQ(Outcome(opener), std::optional<bool>(true));
  EXPECT_EQ(Read(Arguments()), address + "\n");
}

TEST_F(LinkOpenerTest, AMissingOpenerFailsAtOnce) {
  LinkOpener opener((folder_ / "no-such-opener").string());
  EXPECT_FALSE(opener.Start("https://morvane.example/"));
  EXPECT_FALSE(opener.Busy());
  EXPECT_EQ(opener.TakeOutcome(), std::nullopt);
}

// The slow opener runs until the test creates the file "go"; meanwhile
// nothing waits for it and no second one starts.
TEST_F(LinkOpenerTest, ASlowOpenerNeverBlocksAndKeepsOthersOut) {
  const fs::path go = folder_ / "go";
  LinkOpener opener(StandIn("opener", "while [ ! -e " + go.string() + " ]; do sleep 0.02; done"));
  ASSERT_TRUE(opener.Start("https://morvane.example/"));
  for (int i = 0; i < 20; ++i) {
    EXPECT_EQ(opener.TakeOutcome(), std::nullopt);
    EXPECT_TRUE(opener.Busy());
    EXPECT_FALSE(opener.Start("https://morvane.example/again"));
  }
  std::ofstream(go).put('\n');
  EXPECT_EQ(Outcome(opener), std::optional<bool>(true));
  EXPECT_EQ(Read(Arguments()), "https://morvane.example/\n") << "only the first one ran";
  EXPECT_TRUE(opener.Start("https://morvane.example/next")) << "free again once it ended";
  EXPECT_EQ(Outcome(opener), std::optional<bool>(true));
}

}  // namespace
}  // namespace velkaro::platform
