// GIF with all its frames, composed on a canvas of the logical screen size.
// giflib reads the stream record by record so that every size is checked
// before anything is allocated for it.

#include <gif_lib.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "media/decode/formats.h"

namespace velkaro::decode_detail {
namespace {

// Cursor over the whole file held in memory, passed to giflib as its user data so that
// ReadFromMemory can read from it.
struct MemoryReader {
  Bytes bytes;
  size_t position = 0;
};

// Gives giflib at most what is left and returns the count actually copied. Near the end of the
// bytes that count is short, and giflib then reports an error. A negative length is treated as
// zero.
int ReadFromMemory(GifFileType* gif, GifByteType* out, int length) {
  auto* reader = static_cast<MemoryReader*>(gif->UserData);
  size_t left = reader->bytes.size() - reader->position;
  size_t n = std::min(left, static_cast<size_t>(std::max(length, 0)));
  std::memcpy(out, reader->bytes.data() + reader->position, n);
  reader->position += n;
  return static_cast<int>(n);
}

// Lets GifHandle close and free the giflib handle on every return path. The close error is
// ignored.
struct GifCloser {
  void operator()(GifFileType* gif) const {
    int error = 0;
    DGifCloseFile(gif, &error);
  }
};
using GifHandle = std::unique_ptr<GifFileType, GifCloser>;

// What the graphic control block says about the next image.
struct FrameControl {
  // In hundredths of a second, as DisplayMs expects. An image with no control block keeps these
  // defaults: 50 ms, no transparency and unspecified disposal.
  int delay = 0;
  int transparentIndex = NO_TRANSPARENT_COLOR;
  int disposal = DISPOSAL_UNSPECIFIED;
};

// Stop keeps the frames finished so far (a cut-off file still shows what it
// has); Reject gives no picture at all (the file asks for too much).
enum class Step { Continue, Stop, Reject };

// A rectangle on the canvas. Clipping can make its width or height zero or negative, so Empty()
// must be checked before it is used to index the canvas.
struct Area {
  int left = 0, top = 0, width = 0, height = 0;
  bool Empty() const { return width <= 0 || height <= 0; }
};

// Keeps one canvas that every frame draws onto. Each finished frame is a full copy of the canvas,
// so later frames build on earlier ones.
class GifComposer {
 public:
  GifComposer(int width, int height)
      : width_(width), height_(height), canvas_(static_cast<size_t>(width) * height, kClearPixel) {}

  Step AddImage(GifFileType* gif, const FrameControl& control, Picture& picture);

 private:
  Area Visible(const GifImageDesc& desc) const;
  Step CheckBudget(const GifImageDesc& desc, const Picture& picture);
  void SaveArea(const Area& area);
  void RestoreSavedArea();
  bool DrawImageData(GifFileType* gif, const FrameControl& control);
  void DrawRow(const GifImageDesc& desc, int row, const GifByteType* indices,
               const ColorMapObject* map, std::optional<Rgb> leftOut);

  int width_, height_;
  std::vector<uint32_t> canvas_;
  // Only savedArea_ of the canvas is kept, row by row, with stride savedArea_.width.
  std::vector<uint32_t> saved_;  // canvas under the last frame with disposal 2 or 3
  Area savedArea_;
  // Running total of image pixels decoded, including pixels that fall off the canvas.
  int64_t pixelsRead_ = 0;
};

// Example: on a canvas 100 wide, an image with Left 90 and Width 20 gives right = min(110, 100) =
// 100, so the area is 10 wide.
Area GifComposer::Visible(const GifImageDesc& desc) const {
  int left = std::max(desc.Left, 0), top = std::max(desc.Top, 0);
  int right = std::min(desc.Left + desc.Width, width_);
  int bottom = std::min(desc.Top + desc.Height, height_);
  return Area{left, top, right - left, bottom - top};
}

// Every frame stores the whole canvas. With a 1000x1000 canvas (4,000,000 bytes), 67 frames fit in
// 256 MiB, and the next image is rejected because 68 × 4,000,000 > 268,435,456.
Step GifComposer::CheckBudget(const GifImageDesc& desc, const Picture& picture) {
  int64_t canvasBytes = static_cast<int64_t>(width_) * height_ * 4;
  if (picture.frames.size() >= static_cast<size_t>(kMaxGifFrames)) return Step::Reject;
  if (canvasBytes * static_cast<int64_t>(picture.frames.size() + 1) > kMaxPictureBytes)
    return Step::Reject;
  // Image data is decoded even where it lies off the canvas; bound that work.
  pixelsRead_ += static_cast<int64_t>(desc.Width) * desc.Height;
  if (pixelsRead_ > kMaxPictureBytes) return Step::Reject;
  return Step::Continue;
}

// Copies the part of the canvas that the coming image will cover, so that the next AddImage can
// put it back.
void GifComposer::SaveArea(const Area& area) {
  savedArea_ = area;
  saved_.resize(static_cast<size_t>(std::max(area.width, 0)) * std::max(area.height, 0));
  for (int y = 0; y < area.height; ++y) {
    const uint32_t* from = canvas_.data() + static_cast<size_t>(area.top + y) * width_ + area.left;
    std::copy(from, from + area.width, saved_.data() + static_cast<size_t>(y) * area.width);
  }
}

// After restoring, savedArea_ is set to empty. Each save is therefore put back exactly once, and a
// later call with nothing saved copies nothing.
void GifComposer::RestoreSavedArea() {
  const Area& area = savedArea_;
  for (int y = 0; y < area.height; ++y) {
    const uint32_t* from = saved_.data() + static_cast<size_t>(y) * area.width;
    std::copy(from, from + area.width,
              canvas_.data() + static_cast<size_t>(area.top + y) * width_ + area.left);
  }
  savedArea_ = Area{};
}

// Index outside the colour table: the pixel is left out, like a transparent
// one, rather than losing the whole picture to one stray index.
void GifComposer::DrawRow(const GifImageDesc& desc, int row, const GifByteType* indices,
                          const ColorMapObject* map, std::optional<Rgb> leftOut) {
  // `row` is already de-interlaced. Rows above or below the canvas are skipped, but they have
  // still been read from the stream.
  int y = desc.Top + row;
  if (y < 0 || y >= height_) return;
  // With no colour table, count is 0, so every pixel is skipped and map is never dereferenced.
  int count = map ? map->ColorCount : 0;
  // Clips the image's columns to the canvas. For example, with Left −5, columns 0 to 4 of the
  // image are skipped.
  int from = std::max(0, -desc.Left), to = std::min(desc.Width, width_ - desc.Left);
  uint32_t* out = canvas_.data() + static_cast<size_t>(y) * width_;
  for (int x = from; x < to; ++x) {
    int index = indices[x];
    if (index >= count) continue;
    const GifColorType& c = map->Colors[index];
    Rgb colour = MakeRgb(c.Red, c.Green, c.Blue);
    // Transparency is matched by colour, not by index. Any other index with the same RGB is left
    // out too.
    if (leftOut && colour == *leftOut) continue;
    out[desc.Left + x] = colour;
  }
}

// Row of the picture that the n-th line of an interlaced stream belongs to.
int InterlacedRow(int line, int height) {
  static constexpr int kStart[] = {0, 4, 2, 1}, kStep[] = {8, 8, 4, 2};
  for (int pass = 0; pass < 4; ++pass) {
    int inPass = (height - kStart[pass] + kStep[pass] - 1) / kStep[pass];
    if (line < inPass) return kStart[pass] + line * kStep[pass];
    line -= inPass;
  }
  return height;  // not reached for line < height
}

// Consumes an image's LZW data without decoding it, so that the next record is read from the right
// place in the stream.
bool SkipImageData(GifFileType* gif) {
  int codeSize = 0;
  GifByteType* block = nullptr;
  if (DGifGetCode(gif, &codeSize, &block) == GIF_ERROR) return false;
  while (block != nullptr) {
    if (DGifGetCodeNext(gif, &block) == GIF_ERROR) return false;
  }
  return true;
}

bool GifComposer::DrawImageData(GifFileType* gif, const FrameControl& control) {
  const GifImageDesc& desc = gif->Image;
  // A local colour table takes priority over the global one, and either may be missing.
  const ColorMapObject* map = desc.ColorMap ? desc.ColorMap : gif->SColorMap;
  std::optional<Rgb> leftOut;
  if (map && control.transparentIndex >= 0 && control.transparentIndex < map->ColorCount) {
    const GifColorType& c = map->Colors[control.transparentIndex];
    leftOut = MakeRgb(c.Red, c.Green, c.Blue);
  }
  std::vector<GifByteType> line(static_cast<size_t>(desc.Width));
  for (int n = 0; n < desc.Height; ++n) {
    if (DGifGetLine(gif, line.data(), desc.Width) == GIF_ERROR) return false;
    int row = desc.Interlace ? InterlacedRow(n, desc.Height) : n;
    DrawRow(desc, row, line.data(), map, leftOut);
  }
  return true;
}

// Example: a delay of 7 gives 70 ms. A delay of 0 is shown for 50 ms instead of instantly.
int DisplayMs(int delay) {
  return delay == 0 ? 50 : delay * 10;
}

Step GifComposer::AddImage(GifFileType* gif, const FrameControl& control, Picture& picture) {
  const GifImageDesc& desc = gif->Image;
  if (Step budget = CheckBudget(desc, picture); budget != Step::Continue) return budget;
  // The area saved for the previous image is put back before this image draws. This applies to
  // both background and previous disposal.
  RestoreSavedArea();
  Area visible = Visible(desc);
  bool disposeToSaved =
      control.disposal == DISPOSE_BACKGROUND || control.disposal == DISPOSE_PREVIOUS;
  if (disposeToSaved && !visible.Empty()) SaveArea(visible);
  bool drawn = visible.Empty() ? SkipImageData(gif) : DrawImageData(gif, control);
  // A read error stops decoding here. The partly drawn canvas is not stored as a frame, and
  // earlier frames are kept.
  if (!drawn) return Step::Stop;
  Frame frame;
  frame.pixels = canvas_;
  frame.displayMs = DisplayMs(control.delay);
  picture.frames.push_back(std::move(frame));
  return Step::Continue;
}

// Only a graphic control block changes `control`. Every extension's sub-blocks are drained so that
// the stream stays aligned.
Step ReadExtension(GifFileType* gif, FrameControl& control) {
  int code = 0;
  GifByteType* block = nullptr;
  if (DGifGetExtension(gif, &code, &block) == GIF_ERROR) return Step::Stop;
  GraphicsControlBlock gcb;
  if (block != nullptr && code == GRAPHICS_EXT_FUNC_CODE &&
      DGifExtensionToGCB(block[0], block + 1, &gcb) == GIF_OK) {
    control = FrameControl{gcb.DelayTime, gcb.TransparentColor, gcb.DisposalMode};
  }
  while (block != nullptr) {
    if (DGifGetExtensionNext(gif, &block) == GIF_ERROR) return Step::Stop;
  }
  return Step::Continue;
}

Step ReadRecord(GifFileType* gif, GifComposer& composer, FrameControl& control, Picture& picture) {
  GifRecordType type = UNDEFINED_RECORD_TYPE;
  if (DGifGetRecordType(gif, &type) == GIF_ERROR) return Step::Stop;
  switch (type) {
    case IMAGE_DESC_RECORD_TYPE: {
      if (DGifGetImageDesc(gif) == GIF_ERROR) return Step::Stop;
      Step step = composer.AddImage(gif, control, picture);
      control = FrameControl{};  // a control block governs one image only
      return step;
    }
    case EXTENSION_RECORD_TYPE:
      return ReadExtension(gif, control);
    default:
      return Step::Stop;  // trailer, or something that is no GIF record
  }
}

}  // namespace

// The canvas starts fully transparent, and SizeAllowed bounds it before it is allocated. A file
// with no complete image, or one that exceeds the budget, gives no picture.
std::optional<Picture> DecodeGif(Bytes bytes) {
  MemoryReader reader{bytes};
  int error = 0;
  GifHandle gif(DGifOpen(&reader, ReadFromMemory, &error));
  if (!gif || !SizeAllowed(gif->SWidth, gif->SHeight)) return std::nullopt;
  Picture picture;
  picture.width = gif->SWidth;
  picture.height = gif->SHeight;
  GifComposer composer(picture.width, picture.height);
  FrameControl control;
  Step step = Step::Continue;
  while (step == Step::Continue) step = ReadRecord(gif.get(), composer, control, picture);
  if (step == Step::Reject || picture.frames.empty()) return std::nullopt;
  return picture;
}

}  // namespace velkaro::decode_detail
