#pragma once
// Launchers and wrappers may start the game with standard input, output or
// error closed, or with a pipe that nobody reads. A closed descriptor 0, 1 or
// 2 would be handed to the next thing that opens one (the display
// connection), and the game's one-line messages would be written into it.

namespace velkaro::platform {

// Opens /dev/null on each of 0, 1 and 2 that is closed, and ignores SIGPIPE so
// that a closed reader makes writes fail instead of killing the game. Call it
// first thing in main, before anything opens a descriptor.
void SecureStandardStreams();

}  // namespace velkaro::platform
