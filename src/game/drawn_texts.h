#pragma once
// Every character the game can draw, so that the face chosen at start shows
// all of them: a face without digits would draw the score as boxes.

#include <string>

namespace velkaro {

// The label, the link strip's caption, the text templates' texts, the
// game-over text and every digit a counter can show, run together.
std::string TextsTheGameDraws();

}  // namespace velkaro
