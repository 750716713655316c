#include "game/session.h"

#include "game/drawn_texts.h"
#include "media/text/font_text_renderer.h"

namespace velkaro {

std::unique_ptr<Session> Session::Start(const Clock& clock, SoundPlayer& sound,
                                        std::string& error) {
  std::unique_ptr<TextRenderer> text = CreateFontTextRenderer(TextsTheGameDraws(), error);
  if (!text) return nullptr;
  return std::make_unique<Session>(std::move(text), clock, sound);
}

Session::Session(std::unique_ptr<TextRenderer> text, const Clock& clock, SoundPlayer& sound,
                 const GameMaker& makeGame)
    : text_(std::move(text)), window_(clock, sound, *text_) {
  Stage& stage = window_.GetStage();
  game_ = makeGame ? makeGame(stage, window_.GetTemplates(), clock)
                   : std::make_unique<Game>(stage, window_.GetTemplates(), clock);
  game_->OnWindowReady();
}

}  // namespace velkaro
