// Placeholder: replaced by the real transforms.
#include "playfield/picture_settings.h"

namespace velkaro {
PicturePtr BuildDisplayedPicture(const PicturePtr& source, const PictureSettings&) {
  return source;
}
}  // namespace velkaro
