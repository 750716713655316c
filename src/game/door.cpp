/*
 * Opens the game for a host by handing its clock, sound sink and error text to Session::Start.
 */
#include "game/door.h"

#include "game/session.h"

namespace velkaro {

std::unique_ptr<GameDoor> OpenGame(const Clock& clock, SoundPlayer& sound, std::string& error) {
  return Session::Start(clock, sound, error);
}

}  // namespace velkaro
