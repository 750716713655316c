/*
 * Renders the window's two fixed controls, the instruction label and the link strip, ahead of time
 * into faces: a ControlFace is a buffer the size of its bounds, filled with a background and the
 * caption's solid pixels, and Draw copies its rows into the frame. The link strip keeps three
 * faces, normal, hover and visited, and picks one on each draw from its two flags. PointerAt and
 * Opened only change those flags; the caller must mark the strip's bounds dirty for the new face
 * to be drawn.
 */
#include "form/window_controls.h"

#include <algorithm>
#include <cstring>

namespace velkaro {

namespace {

constexpr Rgb kLabelBackground = MakeRgb(0, 136, 255);
constexpr Rgb kLabelText = MakeRgb(0, 0, 0);
constexpr Rgb kLinkNormal = MakeRgb(0, 0, 255);
constexpr Rgb kLinkHover = MakeRgb(10, 36, 106);
constexpr Rgb kLinkVisited = MakeRgb(128, 0, 0);

// A missing picture counts as zero size, so a centred caption's offset becomes half the bounds.
int HeightOf(const PicturePtr& p) {
  return p ? p->height : 0;
}
int WidthOf(const PicturePtr& p) {
  return p ? p->width : 0;
}

// The strip's caption in one colour, centred both ways on one line.
ControlFace CentredCaption(TextRenderer& text, const Rect& bounds, Rgb colour) {
  PicturePtr caption = text.Render(LinkCaption(), std::nullopt, colour);
  // Example: a 400-pixel-wide caption in 598-pixel-wide bounds starts at (598 - 400) / 2 = 99; a
  // caption wider than the bounds gets a negative offset and is cut on both sides.
  return ControlFace(bounds, kFaceColour, caption, (bounds.width - WidthOf(caption)) / 2,
                     (bounds.height - HeightOf(caption)) / 2);
}

}  // namespace

ControlFace::ControlFace(const Rect& bounds, Rgb background, const PicturePtr& caption, int left,
                         int top)
    : bounds_(bounds), pixels_(static_cast<size_t>(bounds.width) * bounds.height, background) {
  // With no usable caption the face stays plain background.
  if (!caption || !caption->Usable()) return;
  const Frame& f = caption->frames[0];
  for (int y = 0; y < caption->height; ++y)
    for (int x = 0; x < caption->width; ++x) {
      const int cx = left + x, cy = top + y;
      // Caption pixels that fall outside the bounds, as with negative offsets, are skipped.
      if (cx < 0 || cy < 0 || cx >= bounds.width || cy >= bounds.height) continue;
      const uint32_t pixel = f.pixels[static_cast<size_t>(y) * caption->width + x];
      // Only solid pixels overwrite the background, and their top byte is dropped so the face
      // holds 0x00RRGGBB.
      if (f.IsSolid(pixel))
        pixels_[static_cast<size_t>(cy) * bounds.width + cx] = pixel & 0xFFFFFFu;
    }
}

void ControlFace::Draw(uint32_t* frame, int stride, const Rect& clip) const {
  // Clipping to the client area as well keeps rows of bounds that reach past the frame out of it.
  const Rect area = bounds_.Intersect(clip).Intersect(kClientArea);
  for (int y = area.top; y < area.Bottom(); ++y) {
    const uint32_t* from = pixels_.data() + static_cast<size_t>(y - bounds_.top) * bounds_.width +
                           (area.left - bounds_.left);
    std::memcpy(frame + static_cast<size_t>(y) * stride + area.left, from,
                sizeof(uint32_t) * area.width);
  }
}

// Left-aligned and centred vertically on its one line.
InstructionLabel::InstructionLabel(TextRenderer& text) {
  PicturePtr caption = text.Render(kInstructionText, std::nullopt, kLabelText);
  const Rect bounds = Bounds();
  face_ =
      ControlFace(bounds, kLabelBackground, caption, 0, (bounds.height - HeightOf(caption)) / 2);
}

void InstructionLabel::Draw(uint32_t* frame, int stride, const Rect& clip) const {
  face_.Draw(frame, stride, clip);
}

LinkStrip::LinkStrip(TextRenderer& text)
    : normal_(CentredCaption(text, Bounds(), kLinkNormal)),
      hover_(CentredCaption(text, Bounds(), kLinkHover)),
      visitedFace_(CentredCaption(text, Bounds(), kLinkVisited)) {}

const std::string& LinkStrip::Target() const {
  static const std::string target = kPublisherAddress;
  return target;
}

// Only the part of the strip inside the client area can be pointed at.
bool LinkStrip::Contains(int x, int y) const {
  const Rect visible = Bounds().Intersect(kClientArea);
  return x >= visible.left && x < visible.Right() && y >= visible.top && y < visible.Bottom();
}

bool LinkStrip::PointerAt(int x, int y) {
  const bool inside = Contains(x, y);
  // Returns true only when hovering changes, so a move within or outside the strip marks nothing
  // dirty.
  if (inside == hovered_) return false;
  hovered_ = inside;
  return true;
}

bool LinkStrip::Pressed(int x, int y) const {
  return Contains(x, y);
}

void LinkStrip::Opened(bool success) {
  // Visited is sticky: a later failed open does not clear it.
  visited_ = visited_ || success;
}

// Hovering wins over visited.
void LinkStrip::Draw(uint32_t* frame, int stride, const Rect& clip) const {
  const ControlFace& face = hovered_ ? hover_ : visited_ ? visitedFace_ : normal_;
  face.Draw(frame, stride, clip);
}

}  // namespace velkaro
