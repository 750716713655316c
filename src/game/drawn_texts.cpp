/*
 * Runs every text the game can draw into one string, so the chosen face can be checked against
 * each character.
 */
#include "game/drawn_texts.h"

#include "form/branding.h"
#include "form/templates.h"
#include "form/window_controls.h"
#include "game/game.h"

namespace velkaro {

std::string TextsTheGameDraws() {
  std::string all = std::string(kInstructionText) + LinkCaption() + GameOverText() + "0123456789";
  for (const std::string& text : TemplateTexts()) all += text;
  return all;
}

}  // namespace velkaro
