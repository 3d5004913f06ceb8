#include "window/status_bar.h"

#include <algorithm>
#include <iterator>
#include "system/wide_text.h"
#include "text/path_text.h"
#include "window/dpi.h"
#include "window/layout.h"

namespace {
// What a part takes beside its text: its borders and the inner margins the
// bar draws the text within.
constexpr int kPartMargin = 12;

// Measures texts in the bar's own font.
class TextMeasure {
 public:
  explicit TextMeasure(HWND bar) : bar_(bar), dc_(GetDC(bar)) {
    const auto font = reinterpret_cast<HFONT>(SendMessageW(bar, WM_GETFONT, 0, 0));
    if (dc_) old_ = SelectObject(dc_, font ? static_cast<HGDIOBJ>(font) : GetStockObject(DEFAULT_GUI_FONT));
  }
  ~TextMeasure() {
    if (!dc_) return;
    SelectObject(dc_, old_);
    ReleaseDC(bar_, dc_);
  }
  TextMeasure(const TextMeasure&) = delete;
  TextMeasure& operator=(const TextMeasure&) = delete;
  int Width(const std::wstring& text) const {
    SIZE size = {};
    if (!dc_ || text.empty()) return 0;
    GetTextExtentPoint32W(dc_, text.c_str(), static_cast<int>(text.size()), &size);
    return size.cx;
  }

 private:
  HWND bar_;
  HDC dc_;
  HGDIOBJ old_ = nullptr;
};

void SetPartText(HWND bar, int part, const std::wstring& text) {
  // Asked on every layout: a message only when the text changes, so the bar
  // does not repaint after each keystroke.
  const LRESULT length = SendMessageW(bar, SB_GETTEXTLENGTHW, part, 0);
  std::wstring shown(LOWORD(length) + 1, L'\0');
  SendMessageW(bar, SB_GETTEXTW, part, reinterpret_cast<LPARAM>(shown.data()));
  shown.resize(LOWORD(length));
  if (shown != text) SendMessageW(bar, SB_SETTEXTW, part, reinterpret_cast<LPARAM>(text.c_str()));
}
}  // namespace

void LayOutStatusBar(const MainWindow& w, int extraWidth) {
  if (!w.statusBar) return;
  const TextMeasure measure(w.statusBar);
  const int margin = Scaled(kPartMargin, w.dpi);
  const int noteRight = Scaled(layout::kStatusPartRight[layout::kNotePart], w.dpi) + extraWidth;
  const int noteNeeds = w.statusNote.empty() ? 0 : measure.Width(w.statusNote) + margin;
  const auto fitsIn = [&](int width) {
    return [&measure, width, margin](const std::string& text) { return measure.Width(Widen(text)) + margin <= width; };
  };
  const int pathNeeds = measure.Width(Widen(w.statusPath)) + margin;
  // The least the path is given: its drive, the ellipsis and the name whole.
  const int nameNeeds = measure.Width(Widen(DriveAndName(w.statusPath))) + margin;
  // The design's split, the room beyond it halved between path and note;
  // then the note gets what it needs as long as the drive and the file's
  // name stay whole, and the path what the note leaves.
  int pathRight = Scaled(layout::kStatusPartRight[layout::kPathPart], w.dpi) + extraWidth / 2;
  if (noteRight - pathRight < noteNeeds)
    pathRight = std::max(noteRight - noteNeeds, nameNeeds);
  else if (pathRight < pathNeeds)
    pathRight = std::min(pathNeeds, noteRight - noteNeeds);
  pathRight = std::clamp(pathRight, 0, noteRight);
  const int edges[] = {pathRight, noteRight,
                       Scaled(layout::kStatusPartRight[layout::kModifiedPart], w.dpi) + extraWidth};
  SendMessageW(w.statusBar, SB_SETPARTS, std::size(edges), reinterpret_cast<LPARAM>(edges));
  // A leading TAB centres the path in its part.
  SetPartText(w.statusBar, layout::kPathPart, L"\t" + Widen(ShortenPathInMiddle(w.statusPath, fitsIn(pathRight))));
  SetPartText(w.statusBar, layout::kNotePart, w.statusNote);
}

namespace {
// How much wider than its design the window is now.
int ExtraWidth(const MainWindow& w) {
  RECT client;
  if (!w.window || !GetClientRect(w.window, &client)) return 0;
  return std::max(0L, client.right - Scaled(layout::kClientWidth, w.dpi));
}
}  // namespace

void ShowStatusPath(MainWindow& w, const std::string& path) {
  w.statusPath = path;
  LayOutStatusBar(w, ExtraWidth(w));
}

void ShowStatusNote(MainWindow& w, const std::wstring& note) {
  if (note == w.statusNote) return;
  w.statusNote = note;
  LayOutStatusBar(w, ExtraWidth(w));
}
