#include "form/game_window.h"

#include "form/builtin_assets.h"
#include "media/decode/decode.h"
#include "stage/key_codes.h"

namespace velkaro {
namespace {

// Past this many separate areas one enclosing area is cheaper to compose.
constexpr size_t kMostSeparateAreas = 64;

}  // namespace

GameWindow::GameWindow(const Clock& clock, SoundPlayer& sound, TextRenderer& text)
    : templates_(text),
      stage_(kClientWidth, kClientHeight, clock, sound, text),
      label_(text),
      strip_(text),
      frame_(static_cast<size_t>(kClientWidth) * kClientHeight, kFaceColour) {
  // Display mode 0: the picture at its own size at the top-left corner, on
  // the face colour (never visible: the picture covers the whole stage).
  stage_.SetBackground(DecodePicture(assets::Background(), std::nullopt, false), 0, kFaceColour);
}

void GameWindow::MouseMove(int x, int y) {
  if (strip_.PointerAt(x, y)) controlsDirty_.push_back(strip_.Bounds());
}

void GameWindow::MouseLeave() {
  // A point no control covers: the pointer has left the window.
  if (strip_.PointerAt(-1, -1)) controlsDirty_.push_back(strip_.Bounds());
}

bool GameWindow::MouseDown(bool leftButton, int x, int y) {
  // The stage has the focus already and keeps it; the strip never takes it.
  return leftButton && strip_.Pressed(x, y);
}

void GameWindow::LinkOpened(bool success) {
  strip_.Opened(success);
  controlsDirty_.push_back(strip_.Bounds());
}

std::vector<Rect> GameWindow::Present() {
  const Rect whole = kClientArea;
  std::vector<Rect> areas = stage_.TakeDirty();
  areas.insert(areas.end(), controlsDirty_.begin(), controlsDirty_.end());
  controlsDirty_.clear();
  if (wholeFrameDirty_) {
    areas.assign(1, whole);
  } else if (areas.size() > kMostSeparateAreas) {
    Rect all;
    for (const Rect& r : areas) all = all.Union(r);
    areas.assign(1, all);
  }
  wholeFrameDirty_ = false;
  std::vector<Rect> shown;
  for (const Rect& area : areas) {
    Rect r = area.Intersect(whole);
    if (r.Empty()) continue;
    ComposeArea(r);
    shown.push_back(r);
  }
  return shown;
}

void GameWindow::ComposeArea(const Rect& area) {
  // The stage lies at the back; the label and the strip are drawn over it.
  stage_.Compose(area, frame_.data(), kClientWidth);
  label_.Draw(frame_.data(), kClientWidth, area);
  strip_.Draw(frame_.data(), kClientWidth, area);
}

}  // namespace velkaro
