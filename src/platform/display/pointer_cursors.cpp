#include "platform/display/pointer_cursors.h"

#include "game/door.h"

namespace velkaro::platform {
namespace {

SDL_Cursor* CreateHandCursor() {
  HostPicture image = HandPointer();
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      image.argb.data(), image.width, image.height, 32, image.width * 4, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) return nullptr;
  // SDL copies the pixels, so the image may go once the cursor exists.
  SDL_Cursor* cursor = SDL_CreateColorCursor(surface, image.hotX, image.hotY);
  SDL_FreeSurface(surface);
  return cursor;
}

}  // namespace

PointerCursors::PointerCursors()
    : hand_(CreateHandCursor()), arrow_(SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW)) {
  // The arrow from the start, not whatever the desktop's root window shows.
  if (arrow_) SDL_SetCursor(arrow_);
}

PointerCursors::~PointerCursors() {
  if (hand_) SDL_FreeCursor(hand_);
  if (arrow_) SDL_FreeCursor(arrow_);
}

void PointerCursors::ShowHand(bool hand) {
  if (hand == handShown_) return;
  handShown_ = hand;
  SDL_Cursor* wanted = hand ? hand_ : arrow_;
  if (wanted) SDL_SetCursor(wanted);
}

}  // namespace velkaro::platform
