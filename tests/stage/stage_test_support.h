#pragma once
// A stage wired to a manual clock, scripted keys, a recording sound player,
// a fake text renderer and a recording event sink, plus synthetic pictures.

#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "stage/stage.h"
#include "support/recording_sound.h"

namespace velkaro::testing {

// Every text becomes a solid block 6 pixels wide per byte and 12 high, in the
// text colour on a white key colour.
class FakeText : public TextRenderer {
 public:
  PicturePtr Render(std::string_view utf8, const std::optional<FontSpec>& font,
                    Rgb colour) override;
  std::vector<std::string> rendered;
  std::optional<FontSpec> lastFont;
};

// Records every event as a line ("changed 3 10 20") and runs optional hooks.
class Recorder : public StageEvents {
 public:
  bool OnPositionChanging(ObjectId id, int l, int t) override;
  void OnObjectPositionChanged(ObjectId id, int l, int t) override;
  void OnObjectCrossedBoundary(ObjectId id) override;
  void OnBorderTouched(ObjectId id, int l, int t, int bits) override;
  void OnObjectCollided(ObjectId a, int l, int t, ObjectId b) override;
  void OnAdvanceStopped(ObjectId id) override;
  void OnWillDestroy(ObjectId id) override;
  void OnAnimationFinished(ObjectId id) override;
  void OnStageKeyDown(int code, int mods) override;

  std::vector<std::string> log;
  std::function<bool(ObjectId, int, int)> changing;
  std::function<void(ObjectId, int, int)> changed;
  std::function<void(ObjectId)> crossed, stopped, willDestroy, finished;
  std::function<void(ObjectId, int, int, int)> border;
  std::function<void(ObjectId, int, int, ObjectId)> collided;

  // Lines of the log that start with `kind`.
  std::vector<std::string> Only(const std::string& kind) const;
};

// A picture from rows of characters: '#' a solid pixel of `colour`, '.' a
// pixel of the transparent colour (white). Every string is one row.
PicturePtr MaskPicture(std::initializer_list<std::string> rows, Rgb colour = 0x102030,
                       int frames = 1, int displayMs = 0);
// A w x h picture of one opaque colour, with `frames` frames of `displayMs`.
PicturePtr SolidPicture(int w, int h, Rgb colour = 0x102030, int frames = 1, int displayMs = 0);

Template MakeTemplate(PicturePtr picture, int layer = 0, int type = 0, bool collide = false);

inline PicturePtr FakeText::Render(std::string_view utf8, const std::optional<FontSpec>& font,
                                   Rgb colour) {
  rendered.emplace_back(utf8);
  lastFont = font;
  if (utf8.empty()) return nullptr;
  auto p = std::make_shared<Picture>();
  p->width = 6 * static_cast<int>(utf8.size());
  p->height = 12;
  Frame f;
  f.pixels.assign(static_cast<size_t>(p->width) * p->height, colour);
  f.transparentColour = colour == 0xFFFFFF ? 0x000000 : 0xFFFFFF;
  p->frames.push_back(std::move(f));
  p->Finish();
  return p;
}

inline bool Recorder::OnPositionChanging(ObjectId id, int l, int t) {
  log.push_back("changing " + std::to_string(id) + " " + std::to_string(l) + " " +
                std::to_string(t));
  return changing ? changing(id, l, t) : true;
}
inline void Recorder::OnObjectPositionChanged(ObjectId id, int l, int t) {
  log.push_back("changed " + std::to_string(id) + " " + std::to_string(l) + " " +
                std::to_string(t));
  if (changed) changed(id, l, t);
}
inline void Recorder::OnObjectCrossedBoundary(ObjectId id) {
  log.push_back("outside " + std::to_string(id));
  if (crossed) crossed(id);
}
inline void Recorder::OnBorderTouched(ObjectId id, int l, int t, int bits) {
  log.push_back("border " + std::to_string(id) + " " + std::to_string(l) + " " + std::to_string(t) +
                " " + std::to_string(bits));
  if (border) border(id, l, t, bits);
}
inline void Recorder::OnObjectCollided(ObjectId a, int l, int t, ObjectId b) {
  log.push_back("collided " + std::to_string(a) + " " + std::to_string(l) + " " +
                std::to_string(t) + " " + std::to_string(b));
  if (collided) collided(a, l, t, b);
}
inline void Recorder::OnAdvanceStopped(ObjectId id) {
  log.push_back("stopped " + std::to_string(id));
  if (stopped) stopped(id);
}
inline void Recorder::OnWillDestroy(ObjectId id) {
  log.push_back("destroy " + std::to_string(id));
  if (willDestroy) willDestroy(id);
}
inline void Recorder::OnAnimationFinished(ObjectId id) {
  log.push_back("finished " + std::to_string(id));
  if (finished) finished(id);
}
inline void Recorder::OnStageKeyDown(int code, int mods) {
  log.push_back("key " + std::to_string(code) + " " + std::to_string(mods));
}
inline std::vector<std::string> Recorder::Only(const std::string& kind) const {
  std::vector<std::string> out;
  for (const auto& line : log)
    if (line.rfind(kind + " ", 0) == 0) out.push_back(line);
  return out;
}

inline PicturePtr MaskPicture(std::initializer_list<std::string> rows, Rgb colour, int frames,
                              int displayMs) {
  auto p = std::make_shared<Picture>();
  p->height = static_cast<int>(rows.size());
  p->width = p->height ? static_cast<int>(rows.begin()->size()) : 0;
  for (int i = 0; i < frames; ++i) {
    Frame f;
    f.transparentColour = 0xFFFFFF;
    f.displayMs = displayMs;
    for (const std::string& row : rows)
      for (char c : row) f.pixels.push_back(c == '#' ? colour + static_cast<Rgb>(i) : 0xFFFFFFu);
    p->frames.push_back(std::move(f));
  }
  p->Finish();
  return p;
}

inline PicturePtr SolidPicture(int w, int h, Rgb colour, int frames, int displayMs) {
  auto p = std::make_shared<Picture>();
  p->width = w;
  p->height = h;
  for (int i = 0; i < frames; ++i) {
    Frame f;
    f.displayMs = displayMs;
    f.pixels.assign(static_cast<size_t>(w) * h, colour + static_cast<Rgb>(i));
    p->frames.push_back(std::move(f));
  }
  p->Finish();
  return p;
}

inline Template MakeTemplate(PicturePtr picture, int layer, int type, bool collide) {
  Template t;
  t.builtPicture = std::move(picture);
  t.layer = layer;
  t.type = type;
  t.collideAllowed = collide;
  return t;
}

struct StageRig {
  ManualClock clock{1000000};
  HeldKeys keys;  // held at every tick
  RecordingSound sound;
  FakeText text;
  Recorder events;
  Stage stage{598, 368, clock, sound, text};
  StageRig() { stage.SetEvents(&events); }
  // Ticks every 5 ms for `ms` milliseconds (the first tick 5 ms from now).
  void RunFor(int ms) {
    for (int t = 0; t < ms; t += 5) {
      clock.Advance(5);
      stage.Tick(keys);
    }
  }
};

}  // namespace velkaro::testing
