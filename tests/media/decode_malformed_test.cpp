#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "decode_test_checks.h"

namespace velkaro {
namespace {

namespace fs = std::filesystem;

test::ByteVector ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return test::ByteVector(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Hand-made damaged files (made by make_malformed.py in the same folder):
// none-* must give no picture, some-* a well-formed one.
TEST(DecodeMalformed, EveryKeptFileDecodesSafely) {
  fs::path folder = fs::path(VELKARO_TEST_DATA) / "malformed";
  int files = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    std::string name = entry.path().filename().string();
    if (name.ends_with(".py")) continue;
    SCOPED_TRACE(name);
    ++files;
    test::ByteVector bytes = ReadFile(entry.path());
    PicturePtr picture = DecodePicture(bytes, std::nullopt, true);
    if (name.starts_with("none-")) {
      EXPECT_FALSE(picture);
    } else {
      ASSERT_TRUE(picture);
      test::ExpectWellFormed(*picture);
    }
  }
  EXPECT_GE(files, 30);
}

}  // namespace
}  // namespace velkaro
