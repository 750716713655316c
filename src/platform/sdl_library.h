#pragma once
// SDL itself, started with its video part. Nothing of the game can be shown
// without a display, so failing here ends the program with a clear line.

#include <memory>
#include <string>

namespace velkaro::platform {

class SdlLibrary {
 public:
  // nullptr and one line for the user in `error` when no display opens.
  static std::unique_ptr<SdlLibrary> Start(std::string& error);
  ~SdlLibrary();
  SdlLibrary(const SdlLibrary&) = delete;
  SdlLibrary& operator=(const SdlLibrary&) = delete;

 private:
  SdlLibrary() = default;
};

}  // namespace velkaro::platform
