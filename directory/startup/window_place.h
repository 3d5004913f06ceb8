// Where the main window was when the program last ended: its normal
// rectangle and whether it was maximised, kept in Rufdepot.ini after the
// recent files, so that the next start opens it the same way.
#pragma once
#include <optional>
#include <string>
#include <string_view>

struct WindowPlace {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  bool maximized = false;
};

// "left,top,right,bottom,0 or 1".
std::string WindowPlaceText(const WindowPlace& place);
// None for text of another form or an empty rectangle.
std::optional<WindowPlace> ParseWindowPlace(std::string_view text);
std::optional<WindowPlace> KeptWindowPlace();
// False when the settings file could not be written; nothing is written
// without a settings file.
bool KeepWindowPlace(const WindowPlace& place);
