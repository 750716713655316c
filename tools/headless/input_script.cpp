/*
 * Parses key scripts into ScriptEvents and maps key names to virtual-key codes. ParseLine handles
 * one line, and ParseScript gathers all lines and then stable-sorts them by time, so events at the
 * same millisecond keep their file order.
 */
#include "input_script.h"

#include <algorithm>
#include <cctype>
#include <sstream>

#include "game/door.h"

namespace velkaro::headless {
namespace {

std::string Lower(std::string s) {
  for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

bool ParseLine(const std::string& line, std::vector<ScriptEvent>& out) {
  // Everything from the first '#' on is dropped before the line is split into words.
  std::istringstream words(line.substr(0, line.find('#')));
  std::string at, verb, key, extra;
  if (!(words >> at)) return true;  // blank or comment
  // Exactly three words are allowed; a fourth word makes the line bad.
  if (!(words >> verb >> key) || (words >> extra)) return false;
  // The digit check rules out the signs and spaces stoull would accept, and at most 12 digits
  // keeps the value within range.
  if (at.empty() || !std::all_of(at.begin(), at.end(), ::isdigit) || at.size() > 12) return false;
  const uint64_t ms = std::stoull(at);
  const int code = KeyCodeFromName(key);
  if (code <= 0) return false;
  verb = Lower(verb);
  if (verb == "down") {
    out.push_back({ms, ScriptEvent::Kind::kDown, code});
  } else if (verb == "up") {
    out.push_back({ms, ScriptEvent::Kind::kUp, code});
  } else if (verb == "press") {
    out.push_back({ms, ScriptEvent::Kind::kDown, code});
    // The release lands one tick later, so the key is held through the tick at which it went down.
    out.push_back({ms + kTickMs, ScriptEvent::Kind::kUp, code});
  } else {
    return false;
  }
  return true;
}

}  // namespace

int KeyCodeFromName(const std::string& name) {
  const std::string n = Lower(name);
  if (n == "f2") return vk::kF2;
  if (n == "space") return vk::kSpace;
  if (n == "left") return vk::kLeft;
  if (n == "right") return vk::kRight;
  if (n == "up") return vk::kUp;
  if (n == "down") return vk::kDown;
  if (n == "esc" || n == "escape") return vk::kEscape;
  if (n == "enter" || n == "return") return vk::kReturn;
  if (n == "tab") return vk::kTab;
  // A bare number of up to three digits is taken as a code, but only from 1 to 254; e.g. "65"
  // gives 65, while "0" and "300" give 0.
  if (!n.empty() && n.size() <= 3 && std::all_of(n.begin(), n.end(), ::isdigit)) {
    const int code = std::stoi(n);
    return code >= 1 && code <= 254 ? code : 0;
  }
  return 0;
}

bool ParseScript(std::istream& in, std::vector<ScriptEvent>& events, std::string& error) {
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    if (!ParseLine(line, events)) {
      error = "line " + std::to_string(number) + ": expected '<ms> down|up|press <key>': " + line;
      return false;
    }
  }
  std::stable_sort(events.begin(), events.end(),
                   [](const ScriptEvent& a, const ScriptEvent& b) { return a.atMs < b.atMs; });
  return true;
}

}  // namespace velkaro::headless
