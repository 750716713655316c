// velkaro in a browser: the page's canvas, keyboard, pointer, gamepads,
// touch buttons and WebAudio turned into calls on the game's door, and the
// ticks that fell due run from animation frames by the one tick schedule.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "browser/button_keys.h"
#include "browser/web_keys.h"
#include "game/door.h"

namespace velkaro::browser {
namespace {

// clang-format off
EM_JS(void, ShowFrameRect, (const uint32_t* rgba, int x, int y, int w, int h), {
  const page = Module.page;
  if (!page.image || page.image.data.buffer !== HEAPU8.buffer) {
    page.image = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, rgba, 598 * 368 * 4), 598, 368);
  }
  page.context.putImageData(page.image, 0, 0, x, y, w, h);
  if (!page.firstFrameAt) page.firstFrameAt = performance.now();
});

EM_JS(void, PlaySoundBytes, (const uint8_t* bytes, int length), {
  Module.page.playSound(bytes, HEAPU8.slice(bytes, bytes + length).buffer);
});

EM_JS(int, OpenAddress, (const char* address), {
  // No "noopener" here: with it, window.open says nothing of whether it opened.
  const opened = window.open(UTF8ToString(address), '_blank');
  if (!opened) return 0;
  try { opened.opener = null; } catch (e) {}
  return 1;
});

EM_JS(void, SetHandCursor, (const uint32_t* argb, int size, int hotX, int hotY), {
  Module.page.setHandCursor(HEAPU32.slice(argb >> 2, (argb >> 2) + size * size), size, hotX, hotY);
});

EM_JS(void, ShowHand, (int over), { Module.page.showHand(over !== 0); });
EM_JS(void, GameClosed, (), { Module.page.closed(); });
EM_JS(void, GameFailed, (const char* line), { Module.page.failed(UTF8ToString(line)); });
EM_JS(void, GamepadInUse, (int inUse), { Module.page.gamepadInUse(inUse !== 0); });
EM_JS(void, ResumeSound, (), { Module.page.resumeSound(); });
// clang-format on

constexpr uint64_t kClockStart = 1'000'000;        // the engine takes 0 as "no time"
constexpr double kStickTravel = 8000.0 / 32767.0;  // as far as the desktop's dead zone
constexpr int kPadLeft = 14, kPadRight = 15, kPadSouth = 0, kPadBack = 8, kPadStart = 9;

class PageClock final : public Clock {
 public:
  uint64_t NowMs() const override {
    return kClockStart + static_cast<uint64_t>(emscripten_get_now());
  }
};

// The explosion's bytes handed to the page, which decodes them once and
// mixes every play in its audio worklet with the game's own mix.
class PageSound final : public SoundPlayer {
 public:
  void Play(const SharedBytes& bytes) override {
    if (bytes && !bytes->empty()) PlaySoundBytes(bytes->data(), static_cast<int>(bytes->size()));
  }
};

struct Host {
  PageClock clock;
  PageSound sound;
  std::unique_ptr<GameDoor> game;
  HeldKeys keyboard;
  ButtonKeys buttons;
  std::vector<uint32_t> rgba = std::vector<uint32_t>(kClientWidth * kClientHeight, 0xFF000000u);
  bool overLink = false;
  bool closed = false;
  bool padInUse = false;
  bool frameAsked = false;
  bool timerSet = false;
  long timer = 0;
};

Host* host = nullptr;

EM_BOOL OnAnimationFrame(double, void*);
void RunFrame();

// Asks for the next animation frame, which runs the ticks that fell due.
void Wake() {
  if (host->closed || host->frameAsked) return;
  host->frameAsked = true;
  emscripten_request_animation_frame(OnAnimationFrame, nullptr);
}

bool PageHidden() {
  EmscriptenVisibilityChangeEvent seen;
  return emscripten_get_visibility_status(&seen) == EMSCRIPTEN_RESULT_SUCCESS && seen.hidden;
}

// Work far apart (the start screen's ten pictures a second) is done straight
// from the timer: a timer that only asks for an animation frame costs the
// browser twice the work for each picture. A hidden tab waits for a frame
// instead, which it gets only when it shows again.
void OnTimer(void*) {
  host->timerSet = false;
  if (PageHidden()) {
    Wake();
  } else if (!host->frameAsked) {
    RunFrame();
  }
}

// Sleeps till the next tick with work, a held-back present, a repeat of the
// drop button, or input; with a gamepad connected it looks at it every frame.
// Work due within a frame is left to the next animation frame.
void WaitForWork() {
  if (host->closed) return;
  const uint64_t now = host->clock.NowMs();
  std::optional<uint64_t> wake = host->game->NextTickWithWork();
  if (host->game->HasPendingAreas() || host->padInUse) wake = now;
  if (auto repeat = host->buttons.NextRepeatAt()) wake = std::min(wake.value_or(*repeat), *repeat);
  if (host->timerSet) emscripten_clear_timeout(host->timer);
  host->timerSet = false;
  if (!wake) return;
  constexpr uint64_t kFrameMs = 16;
  if (*wake <= now + kFrameMs) {
    Wake();
  } else {
    host->timer = emscripten_set_timeout(OnTimer, static_cast<double>(*wake - now), nullptr);
    host->timerSet = true;
  }
}

void Close() {
  host->closed = true;
  host->game.reset();
  GameClosed();
}

void Deliver(int virtualKey, int modifiers) {
  if (host->closed) return;
  if (host->game->KeyDown(virtualKey, modifiers) == KeyResult::kClose) Close();
}

void DeliverAll(const std::vector<int>& presses) {
  for (int key : presses) Deliver(key, 0);
}

EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* e, void*) {
  const bool down = type == EMSCRIPTEN_EVENT_KEYDOWN;
  if (down) ResumeSound();  // browsers start sound only after a key-down, click or tap
  const int key = VirtualKeyFor(e->code, e->key, static_cast<int>(e->keyCode));
  if (key == 0 || host->closed) return EM_FALSE;
  host->keyboard.Set(key, down);
  // Every key-down, repeats included, is a key event, as on the desktop.
  if (down) Deliver(key, ModifierState(e->ctrlKey, e->shiftKey, e->altKey, key));
  WaitForWork();
  return KeepFromPage(key) ? EM_TRUE : EM_FALSE;
}

EM_BOOL OnBlur(int, const EmscriptenFocusEvent*, void*) {
  host->keyboard = HeldKeys{};  // keys let go elsewhere never come back up here
  return EM_FALSE;
}

// The pointer in picture pixels, at whatever scale the page shows the canvas.
bool PicturePoint(const EmscriptenMouseEvent* e, int& x, int& y) {
  double width = 0, height = 0;
  emscripten_get_element_css_size("#screen", &width, &height);
  if (width <= 0 || height <= 0) return false;
  x = static_cast<int>(e->targetX * kClientWidth / width);
  y = static_cast<int>(e->targetY * kClientHeight / height);
  return true;
}

void UpdateHand() {
  const bool over = !host->closed && host->game->PointerOverLink();
  if (over != host->overLink) ShowHand(over);
  host->overLink = over;
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void*) {
  if (host->closed) return EM_FALSE;
  int x = 0, y = 0;
  if (type == EMSCRIPTEN_EVENT_MOUSELEAVE) {
    host->game->MouseLeave();
  } else if (PicturePoint(e, x, y)) {
    if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
      host->game->MouseMove(x, y);
    } else if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) {
      ResumeSound();
      if (auto address = host->game->MouseDown(e->button == 0, x, y))
        host->game->LinkOpened(OpenAddress(address->c_str()) != 0);
    }
  }
  UpdateHand();
  WaitForWork();  // a move that changes nothing asks for no frame
  return EM_FALSE;
}

// Gamepads with the standard layout play as on the desktop: the d-pad or the
// left stick holds Left and Right, A drops (repeating), Start is F2, Back Esc.
void PollGamepads(uint64_t now, std::vector<int>& presses) {
  if (emscripten_sample_gamepad_data() != EMSCRIPTEN_RESULT_SUCCESS) return;
  bool left = false, right = false, south = false, start = false, back = false, any = false;
  const int count = emscripten_get_num_gamepads();
  for (int i = 0; i < count; ++i) {
    EmscriptenGamepadEvent pad;
    if (emscripten_get_gamepad_status(i, &pad) != EMSCRIPTEN_RESULT_SUCCESS || !pad.connected)
      continue;
    any = true;
    auto pressed = [&](int b) { return b < pad.numButtons && pad.digitalButton[b]; };
    const double stick = pad.numAxes > 0 ? pad.axis[0] : 0.0;
    left = left || pressed(kPadLeft) || stick <= -kStickTravel;
    right = right || pressed(kPadRight) || stick >= kStickTravel;
    south = south || pressed(kPadSouth);
    start = start || pressed(kPadStart);
    back = back || pressed(kPadBack);
  }
  ButtonKeys& b = host->buttons;
  b.Set(Holder::kGamepad, vk::kLeft, left, now, presses);
  b.Set(Holder::kGamepad, vk::kRight, right, now, presses);
  b.Set(Holder::kGamepad, vk::kSpace, south, now, presses);
  b.Set(Holder::kGamepad, vk::kF2, start, now, presses);
  b.Set(Holder::kGamepad, vk::kEscape, back, now, presses);
  if (any != host->padInUse) GamepadInUse(any);
  host->padInUse = any;
}

// A pad pressed for the first time: from now on it is read every frame.
EM_BOOL OnGamepad(int, const EmscriptenGamepadEvent*, void*) {
  host->padInUse = true;
  GamepadInUse(1);
  Wake();
  return EM_FALSE;
}

// Each put costs the browser more than its pixels: rectangles close together
// (the start screen's row of mines) go out as one, far apart as they are.
void PutChanges(const std::vector<Rect>& changed) {
  Rect all;
  int area = 0;
  for (const Rect& r : changed) {
    all = all.Union(r);
    area += r.width * r.height;
  }
  if (all.Empty()) return;
  if (all.width * all.height <= 2 * area) {
    ShowFrameRect(host->rgba.data(), all.left, all.top, all.width, all.height);
    return;
  }
  for (const Rect& r : changed) ShowFrameRect(host->rgba.data(), r.left, r.top, r.width, r.height);
}

void ShowChanges(const FrameUpdate& frame) {
  for (const Rect& r : frame.changed) {
    for (int y = r.top; y < r.Bottom(); ++y) {
      const uint32_t* from = frame.pixels + static_cast<size_t>(y) * frame.stride;
      uint32_t* to = host->rgba.data() + static_cast<size_t>(y) * kClientWidth;
      for (int x = r.left; x < r.Right(); ++x) {  // 0x00RRGGBB to the canvas's R, G, B, A bytes
        const uint32_t p = from[x];
        to[x] = 0xFF000000u | ((p & 0xFFu) << 16) | (p & 0xFF00u) | ((p >> 16) & 0xFFu);
      }
    }
  }
  PutChanges(frame.changed);
}

HeldKeys HeldNow() {
  HeldKeys held = host->keyboard;
  for (int key : {vk::kLeft, vk::kRight, vk::kSpace})
    if (host->buttons.Holds(key)) held.Set(key, true);
  return held;
}

// Runs the ticks that fell due and shows what changed.
void RunFrame() {
  if (host->closed) return;
  const uint64_t now = host->clock.NowMs();
  std::vector<int> presses;
  PollGamepads(now, presses);
  host->buttons.Repeat(now, presses);
  DeliverAll(presses);
  if (host->closed) return;
  // A hidden tab gets no frames: on its return the schedule makes up only
  // the last few ticks, as after a stall on the desktop.
  host->game->RunDueTicks(HeldNow());
  if (host->game->HasPendingAreas() || host->game->RepaintDue()) ShowChanges(host->game->Present());
  WaitForWork();
}

EM_BOOL OnAnimationFrame(double, void*) {
  host->frameAsked = false;
  RunFrame();
  return EM_FALSE;
}

void Listen() {
  const char* window = EMSCRIPTEN_EVENT_TARGET_WINDOW;
  emscripten_set_keydown_callback(window, nullptr, EM_TRUE, OnKey);
  emscripten_set_keyup_callback(window, nullptr, EM_TRUE, OnKey);
  emscripten_set_blur_callback(window, nullptr, EM_FALSE, OnBlur);
  emscripten_set_mousemove_callback("#screen", nullptr, EM_FALSE, OnMouse);
  emscripten_set_mousedown_callback("#screen", nullptr, EM_FALSE, OnMouse);
  emscripten_set_mouseleave_callback("#screen", nullptr, EM_FALSE, OnMouse);
}

}  // namespace
}  // namespace velkaro::browser

using velkaro::browser::host;

// The page's touch buttons: a key held down or let go.
extern "C" EMSCRIPTEN_KEEPALIVE void velkaro_touch_key(int virtualKey, int down) {
  if (!host || host->closed) return;
  std::vector<int> presses;
  host->buttons.Set(velkaro::browser::Holder::kTouch, virtualKey, down != 0, host->clock.NowMs(),
                    presses);
  velkaro::browser::DeliverAll(presses);
  velkaro::browser::WaitForWork();
}

// What the game shows, for the page's tests: whether a game runs and where
// each object is (its id, kind and place), as JSON read through the door's view.
extern "C" EMSCRIPTEN_KEEPALIVE const char* velkaro_view() {
  static std::string json;
  json = "{\"closed\":" + std::string(!host || host->closed ? "true" : "false");
  if (host && !host->closed) {
    const velkaro::GameView& view = host->game->View();
    json += ",\"playing\":" + std::string(view.IsPlaying() ? "true" : "false");
    json += ",\"objects\":[";
    const char* sep = "";
    for (const velkaro::SeenObject& o : view.Objects()) {
      json += sep;
      json += "{\"id\":" + std::to_string(o.id) +
              ",\"kind\":" + std::to_string(static_cast<int>(o.kind)) +
              ",\"x\":" + std::to_string(static_cast<int>(o.x)) +
              ",\"y\":" + std::to_string(static_cast<int>(o.y)) + "}";
      sep = ",";
    }
    json += "]";
  }
  json += "}";
  return json.c_str();
}

int main() {
  using namespace velkaro;
  host = new browser::Host;  // lives as long as the page
  std::string error;
  host->game = OpenGame(host->clock, host->sound, error);
  if (!host->game) {
    browser::GameFailed(error.c_str());
    return 1;
  }
  const HostPicture hand = HandPointer();
  browser::SetHandCursor(hand.argb.data(), hand.width, hand.hotX, hand.hotY);
  browser::Listen();
  browser::ShowChanges(host->game->Present());
  emscripten_set_gamepadconnected_callback(nullptr, EM_TRUE, browser::OnGamepad);
  browser::Wake();
  return 0;
}
