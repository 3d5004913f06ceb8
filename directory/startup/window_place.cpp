/*
 * Turns the main window's rectangle and maximised flag into the text "left,top,right,bottom,flag"
 * kept as the Fenster= line of the settings tail, and parses that text back. KeptWindowPlace reads
 * the line through ReadSettingsTail; KeepWindowPlace writes it through UpdateSettingsTail with
 * SetPlace, so the other lines of the tail stay as they are.
 */
#include "directory/startup/window_place.h"

#include <charconv>
#include "directory/startup/settings_tail.h"

namespace {
void SetPlace(SettingsTail& tail, const std::string& text) { tail.windowPlace = text; }

// The next number of text from position, and the comma after it.
bool NextNumber(std::string_view text, size_t& position, int& value, bool last) {
  const char* begin = text.data() + position;
  const char* end = text.data() + text.size();
  // from_chars skips no spaces and reports a number too large for int as an error, so " 10" or an
  // overflowing value fails here.
  const auto [stop, error] = std::from_chars(begin, end, value);
  if (error != std::errc() || stop == begin) return false;
  position = static_cast<size_t>(stop - text.data());
  // The fifth number must end the text: "10,20,810,620,1" parses, while "10,20,810,620,1," fails.
  if (last) return position == text.size();
  if (position >= text.size() || text[position] != ',') return false;
  ++position;
  return true;
}
}  // namespace

std::string WindowPlaceText(const WindowPlace& place) {
  return std::to_string(place.left) + "," + std::to_string(place.top) + "," + std::to_string(place.right) + "," +
         std::to_string(place.bottom) + "," + (place.maximized ? "1" : "0");
}

std::optional<WindowPlace> ParseWindowPlace(std::string_view text) {
  WindowPlace place;
  int maximized = 0;
  size_t position = 0;
  if (!NextNumber(text, position, place.left, false) || !NextNumber(text, position, place.top, false) ||
      !NextNumber(text, position, place.right, false) || !NextNumber(text, position, place.bottom, false) ||
      !NextNumber(text, position, maximized, true))
    return std::nullopt;
  // An empty or reversed rectangle is refused, and the flag must be exactly 0 or 1; example
  // 10,20,10,620,0 fails on zero width.
  if (place.right <= place.left || place.bottom <= place.top || (maximized != 0 && maximized != 1))
    return std::nullopt;
  place.maximized = maximized == 1;
  return place;
}

// With no Fenster= line the text is empty, the first number fails, and no place is returned.
std::optional<WindowPlace> KeptWindowPlace() { return ParseWindowPlace(ReadSettingsTail().windowPlace); }

bool KeepWindowPlace(const WindowPlace& place) { return UpdateSettingsTail(SetPlace, WindowPlaceText(place)); }
