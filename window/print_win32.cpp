// Printing on paper with GDI: the choice of order and columns, the system's
// print dialog (PrintDlgEx, loaded from comdlg32 when first wanted), then
// the pages that directory/print_layout.h lays out for the chosen printer's
// paper, resolution and font.
#include <windows.h>
// PrintDlgEx and its page ranges are declared only where COM is.
#include <objbase.h>
#include <commdlg.h>
#include <cderr.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>
#include "directory/output/print_ops.h"
#include "system/system_library.h"
#include "system/wide_text.h"
#include "window/dialog_template.h"
#include "window/main_window.h"

namespace {
// The ids of each radio pair are consecutive, because CheckRadioButton checks one id and clears
// every other id in the range first..last.
constexpr int kByName = 101;
constexpr int kByCode = 102;
constexpr int kOneColumn = 103;
constexpr int kTwoColumns = 104;
constexpr int kFontPoints = 10;
constexpr int kMaxPageRanges = 16;
// The dialog appears before the pages are laid out, so their count is unknown; ranges may name
// pages up to this one, and numbers beyond the laid-out pages simply print nothing.
constexpr DWORD kLastPage = 999;

// In dialog units; the font scales it with the system's.
const DialogItem kChoiceItems[] = {
    {WS_CHILD | WS_VISIBLE | BS_GROUPBOX, 7, 5, 90, 44, 0xFFFF, kButtonClass, L"Reihenfolge"},
    {WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, 14, 17, 78, 10, kByName, kButtonClass,
     L"nach &Namen"},
    {WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON, 14, 31, 78, 10, kByCode, kButtonClass, L"nach &Kurzwahl"},
    {WS_CHILD | WS_VISIBLE | BS_GROUPBOX, 103, 5, 90, 44, 0xFFFF, kButtonClass, L"Spalten"},
    {WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, 110, 17, 78, 10, kOneColumn, kButtonClass,
     L"&eine Spalte"},
    {WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON, 110, 31, 78, 10, kTwoColumns, kButtonClass, L"&zwei Spalten"},
    {WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_DEFPUSHBUTTON, 89, 57, 50, 14, IDOK, kButtonClass,
     L"&Weiter \u2026"},
    {WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 143, 57, 50, 14, IDCANCEL, kButtonClass, L"Abbrechen"},
};

// What the user chose last in this run, and the printer with its settings.
PrintChoice lastChoice;
// Handed to the next print dialog so it opens with the last printer and settings; the dialog may
// return new handles, which replace these.
HGLOBAL lastDevMode = nullptr;
HGLOBAL lastDevNames = nullptr;

INT_PTR CALLBACK ChoiceProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: {
      // WM_INITDIALOG's lParam is the caller's PrintChoice; keeping it in DWLP_USER lets
      // WM_COMMAND find it.
      SetWindowLongPtrW(dialog, DWLP_USER, lParam);
      const auto* choice = reinterpret_cast<PrintChoice*>(lParam);
      CheckRadioButton(dialog, kByName, kByCode, choice->order == PrintOrder::ByName ? kByName : kByCode);
      CheckRadioButton(dialog, kOneColumn, kTwoColumns, choice->columns == 2 ? kTwoColumns : kOneColumn);
      SetFocus(GetDlgItem(dialog, IDOK));
      return FALSE;  // Enter goes on to the print dialog
    }
    case WM_COMMAND: {
      auto* choice = reinterpret_cast<PrintChoice*>(GetWindowLongPtrW(dialog, DWLP_USER));
      // The choice is written only on OK, so Cancel or closing the box leaves the caller's copy
      // unchanged.
      if (LOWORD(wParam) == IDOK && choice) {
        choice->order = IsDlgButtonChecked(dialog, kByCode) == BST_CHECKED ? PrintOrder::ByCode : PrintOrder::ByName;
        choice->columns = IsDlgButtonChecked(dialog, kTwoColumns) == BST_CHECKED ? 2 : 1;
        EndDialog(dialog, IDOK);
      }
      if (LOWORD(wParam) == IDCANCEL) EndDialog(dialog, IDCANCEL);
      // TRUE for every command, including the radio buttons' own clicks, which need no handling.
      return TRUE;
    }
    default:
      return FALSE;
  }
}

bool AskChoice(HWND owner, PrintChoice& choice) {
  const std::vector<WORD> shape = DialogTemplate(L"Drucken", 200, 78, kChoiceItems, std::size(kChoiceItems));
  // DialogBoxIndirectParamW returns EndDialog's value, or -1 when the box cannot be made, which
  // also counts as not chosen.
  return DialogBoxIndirectParamW(GetModuleHandleW(nullptr), reinterpret_cast<const DLGTEMPLATE*>(shape.data()),
                                 owner, ChoiceProcedure, reinterpret_cast<LPARAM>(&choice)) == IDOK;
}

std::string PrinterName(HGLOBAL devNames) {
  if (!devNames) return {};
  const auto* names = static_cast<const DEVNAMES*>(GlobalLock(devNames));
  if (!names) return {};
  // DEVNAMES offsets count characters from the struct's start, so the pointer is made wide before
  // the offset is added; characters the narrow text cannot hold become '?'.
  const std::string name = NarrowReplacing(reinterpret_cast<const wchar_t*>(names) + names->wDeviceOffset, '?');
  GlobalUnlock(devNames);
  return name;
}

// The system's print dialog; dc receives the chosen printer's.
struct Chosen {
  PrintOutcome outcome = PrintOutcome::Failed;
  HDC dc = nullptr;
  std::vector<PRINTPAGERANGE> ranges;  // empty: all pages
};

Chosen AskPrinter(HWND owner) {
  Chosen chosen;
  auto* printDialog = SystemFunction<decltype(PrintDlgExW)>(SystemLibrary::CommonDialogs, "PrintDlgExW");
  auto* dialogError = SystemFunction<decltype(CommDlgExtendedError)>(SystemLibrary::CommonDialogs, "CommDlgExtendedError");
  // Either function missing from comdlg32 leaves the outcome Failed with no DC.
  if (!printDialog || !dialogError) return chosen;
  PRINTPAGERANGE ranges[kMaxPageRanges] = {};
  PRINTDLGEXW pd = {};
  pd.lStructSize = sizeof pd;
  pd.hwndOwner = owner;
  pd.hDevMode = lastDevMode;
  pd.hDevNames = lastDevNames;
  // PD_RETURNDC makes the dialog create the printer's DC. PD_USEDEVMODECOPIESANDCOLLATE leaves
  // copies and collation to the driver, so each page is drawn once.
  pd.Flags = PD_RETURNDC | PD_NOSELECTION | PD_NOCURRENTPAGE | PD_USEDEVMODECOPIESANDCOLLATE;
  pd.nMaxPageRanges = kMaxPageRanges;
  pd.lpPageRanges = ranges;
  pd.nMinPage = 1;
  pd.nMaxPage = kLastPage;
  pd.nCopies = 1;
  pd.nStartPage = START_PAGE_GENERAL;
  const HRESULT result = printDialog(&pd);
  // Stored before the result is checked, since the dialog may return new handles even when nothing
  // is printed.
  lastDevMode = pd.hDevMode;
  lastDevNames = pd.hDevNames;
  if (result != S_OK) {
    chosen.outcome = dialogError() == PDERR_NODEFAULTPRN ? PrintOutcome::NoPrinter : PrintOutcome::Failed;
    return chosen;
  }
  // Cancel or Apply: any DC the dialog returned is deleted here, because no pages follow.
  if (pd.dwResultAction != PD_RESULT_PRINT) {
    if (pd.hDC) DeleteDC(pd.hDC);
    chosen.outcome = PrintOutcome::DialogClosed;
    return chosen;
  }
  chosen.dc = pd.hDC;
  chosen.outcome = pd.hDC ? PrintOutcome::Printed : PrintOutcome::Failed;
  // Page numbers count only when the user chose pages; otherwise ranges stays empty and every page
  // prints.
  if (pd.Flags & PD_PAGENUMS) chosen.ranges.assign(ranges, ranges + pd.nPageRanges);
  return chosen;
}

// Every value is in device units of dc.
PaperMetrics PaperOf(HDC dc) {
  PaperMetrics paper;
  paper.width = GetDeviceCaps(dc, PHYSICALWIDTH);
  paper.height = GetDeviceCaps(dc, PHYSICALHEIGHT);
  paper.printableLeft = GetDeviceCaps(dc, PHYSICALOFFSETX);
  paper.printableTop = GetDeviceCaps(dc, PHYSICALOFFSETY);
  paper.printableWidth = GetDeviceCaps(dc, HORZRES);
  paper.printableHeight = GetDeviceCaps(dc, VERTRES);
  paper.dotsPerInchX = GetDeviceCaps(dc, LOGPIXELSX);
  paper.dotsPerInchY = GetDeviceCaps(dc, LOGPIXELSY);
  // A driver that knows no sheet: the printable area is the sheet.
  if (paper.width <= 0 || paper.height <= 0) {
    paper.width = paper.printableWidth;
    paper.height = paper.printableHeight;
    paper.printableLeft = paper.printableTop = 0;
  }
  return paper;
}

FontMetrics MetricsOf(HDC dc) {
  FontMetrics font;
  // Each byte is widened as one character; bytes below 0x20, bytes that do not widen, and failed
  // measurements keep the width FontMetrics already holds.
  for (int byte = 0; byte < 256; ++byte) {
    const std::wstring character = Widen(std::string(1, static_cast<char>(byte)));
    SIZE size = {};
    if (byte >= 0x20 && !character.empty() && GetTextExtentPoint32W(dc, character.c_str(), 1, &size))
      font.widths[byte] = size.cx;
  }
  TEXTMETRICW metrics = {};
  GetTextMetricsW(dc, &metrics);
  // A little air between the lines, as a printed list reads best.
  font.lineHeight = metrics.tmHeight + metrics.tmExternalLeading + metrics.tmHeight / 5;
  return font;
}

// page counts from 1, and ranges include both ends: page 3 matches 2–3 and 3–3, but not 4–6.
bool Wanted(const std::vector<PRINTPAGERANGE>& ranges, int page) {
  if (ranges.empty()) return true;
  for (const PRINTPAGERANGE& r : ranges)
    if (static_cast<DWORD>(page) >= r.nFromPage && static_cast<DWORD>(page) <= r.nToPage) return true;
  return false;
}

// The page in device units, which start at the printable area's corner.
bool DrawPage(HDC dc, const PrintedPage& page, const PaperMetrics& paper) {
  if (StartPage(dc) <= 0) return false;
  for (const PlacedText& t : page.texts) {
    const std::wstring text = Widen(t.text);
    // The layout measures from the sheet's corner, while drawing starts at the printable area: x
    // 600 with printableLeft 100 is drawn at 500.
    TextOutW(dc, t.x - paper.printableLeft, t.y - paper.printableTop, text.c_str(), static_cast<int>(text.size()));
  }
  for (const PlacedRule& r : page.rules) {
    MoveToEx(dc, r.left - paper.printableLeft, r.y - paper.printableTop, nullptr);
    LineTo(dc, r.right - paper.printableLeft, r.y - paper.printableTop);
  }
  return EndPage(dc) > 0;
}

PrintOutcome PrintPages(HDC dc, const PrintJob& job, const PrintChoice& choice,
                        const std::vector<PRINTPAGERANGE>& ranges, int& printed) {
  const PaperMetrics paper = PaperOf(dc);
  // A negative height asks for the character height. 10 points at 600 dpi give -MulDiv(10, 600,
  // 72) = -83.
  const HFONT font = CreateFontW(-MulDiv(kFontPoints, paper.dotsPerInchY, 72), 0, 0, 0, FW_NORMAL, FALSE, FALSE,
                                 FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                 VARIABLE_PITCH | FF_SWISS, L"Arial");
  const HGDIOBJ oldFont = SelectObject(dc, font);
  // About one dot per 150 dpi: 4 at 600 dpi, and never under 1.
  const HPEN pen = CreatePen(PS_SOLID, std::max(1, paper.dotsPerInchY / 150), RGB(0, 0, 0));
  const HGDIOBJ oldPen = SelectObject(dc, pen);
  SetBkMode(dc, TRANSPARENT);
  SetTextAlign(dc, TA_LEFT | TA_TOP | TA_NOUPDATECP);
  // Laid out only after the font is selected, because MetricsOf measures the font selected into
  // dc.
  const PrintLayout layout = LayOutPrint(job.rows, choice, paper, MetricsOf(dc), job.title);

  const std::wstring name = Widen(job.documentName);
  DOCINFOW doc = {};
  doc.cbSize = sizeof doc;
  doc.lpszDocName = name.c_str();
  PrintOutcome outcome = PrintOutcome::Printed;
  // Cleared so that ERROR_CANCELLED can come only from StartDocW.
  SetLastError(0);
  if (StartDocW(dc, &doc) <= 0) {
    outcome = GetLastError() == ERROR_CANCELLED ? PrintOutcome::Cancelled : PrintOutcome::Failed;
  } else {
    // Stops at the first failed page; p + 1 because the dialog's page numbers start at 1.
    for (size_t p = 0; p < layout.pages.size() && outcome == PrintOutcome::Printed; ++p) {
      if (!Wanted(ranges, static_cast<int>(p + 1))) continue;
      SetLastError(0);
      if (DrawPage(dc, layout.pages[p], paper)) {
        ++printed;
        continue;
      }
      outcome = GetLastError() == ERROR_CANCELLED ? PrintOutcome::Cancelled : PrintOutcome::Failed;
    }
    if (outcome == PrintOutcome::Printed && EndDoc(dc) <= 0) outcome = PrintOutcome::Failed;
    // A failure at a page or at EndDoc discards the job with AbortDoc.
    if (outcome != PrintOutcome::Printed) AbortDoc(dc);
  }
  // The original objects go back into dc before the pen and font are deleted, so neither is
  // deleted while selected.
  SelectObject(dc, oldPen);
  SelectObject(dc, oldFont);
  DeleteObject(pen);
  DeleteObject(font);
  return outcome;
}
}  // namespace

PrintReport PrintOnPaper(const PrintJob& job) {
  PrintReport report;
  const HWND owner = TheMainWindow().window;
  // Starts from the last confirmed choice, which is updated only when the user presses OK.
  PrintChoice choice = lastChoice;
  if (!AskChoice(owner, choice)) {
    report.outcome = PrintOutcome::DialogClosed;
    return report;
  }
  lastChoice = choice;
  const Chosen chosen = AskPrinter(owner);
  // Taken even when the dialog failed or was closed, so the report names the last printer known.
  report.printer = PrinterName(lastDevNames);
  report.outcome = chosen.outcome;
  // Without a DC the dialog's outcome stands, and no pages are counted.
  if (!chosen.dc) return report;
  // report.pages counts each page that ended cleanly, including those before a later failure.
  report.outcome = PrintPages(chosen.dc, job, choice, chosen.ranges, report.pages);
  DeleteDC(chosen.dc);
  return report;
}
