#pragma once
// What became of a key given to the game window.

namespace velkaro {

// Delivered to the stage, swallowed by the window (Tab alone), or the
// window closes (Esc alone).
enum class KeyResult { kDelivered, kSwallowed, kClose };

}  // namespace velkaro
