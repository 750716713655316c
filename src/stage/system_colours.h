#pragma once
// The desktop's colours that a picture-less background or a control face
// shows: the face colour of plain dialogs.

#include "media/picture.h"

namespace velkaro {

inline constexpr Rgb kFaceColour = MakeRgb(240, 240, 240);

}  // namespace velkaro
