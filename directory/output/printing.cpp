/*
 * Turns the loaded table into a print job, hands it to PrintOnPaper and tells the user about any
 * outcome other than a finished print or a closed dialog. PrintRowsOf supplies the rows, and
 * PrintDirectory adds the queue name and the title's date.
 */
#include "directory/output/printing.h"

#include "directory/state/dialogs.h"
#include "directory/output/print_ops.h"
#include "files/contact_entries.h"
#include "system/system.h"
#include "text/date.h"
#include "text/text.h"

namespace {
constexpr char kDateMask[] = "%dd.%mm.%yyyy";

// An empty printer name adds nothing, so the message still reads as a whole sentence when no
// printer was chosen.
std::string OnPrinter(const std::string& printer) { return printer.empty() ? "" : " auf " + printer; }

std::string FailedText(const std::string& printer) {
  return "Die Liste konnte" + OnPrinter(printer) +
         " nicht gedruckt werden. Bitte den Drucker pr\xFC" "fen und erneut drucken.";
}

std::string CancelledText(const std::string& printer) {
  return "Das Drucken" + OnPrinter(printer) + " wurde abgebrochen; die Liste ist nicht vollst\xE4ndig gedruckt.";
}

constexpr char kNoPrinterText[] =
    "Es ist kein Drucker eingerichtet. Bitte in Windows einen Drucker hinzuf\xFCgen "
    "(auch \x84Microsoft Print to PDF\x93 druckt in eine PDF-Datei).";
}  // namespace

std::vector<PrintRow> PrintRowsOf(const DialTable& table) {
  std::vector<PrintRow> rows;
  for (int slot = 0; slot < kFileSlotCount; ++slot) {
    const DialEntry& entry = table.slots[slot];
    // A slot is skipped when SameText finds its number equal to the empty text; the rest stay in
    // slot order because the layout sorts them.
    if (SameText(entry.number, "")) continue;
    rows.push_back({entry.name, entry.number, DialledCode(entry), IsPinned(entry)});
  }
  return rows;
}

void PrintDirectory(ProgramState& state) {
  PrintJob job;
  job.documentName = "Rufdepot - " + state.speedDialFileName;
  job.title = {state.speedDialFileName, FormatDateMask(kDateMask, CurrentDate())};
  job.rows = PrintRowsOf(state.table);
  const PrintReport report = PrintOnPaper(job);
  // Printed and DialogClosed end silently; each other outcome shows one message, and only a
  // cancelled print shows a warning rather than an error.
  switch (report.outcome) {
    case PrintOutcome::Printed:
    case PrintOutcome::DialogClosed:
      return;
    case PrintOutcome::Cancelled:
      ShowMessage(kWindowTitle, CancelledText(report.printer), kMbIconWarning);
      return;
    case PrintOutcome::Failed:
      ShowMessage(kWindowTitle, FailedText(report.printer), kMbIconError);
      return;
    case PrintOutcome::NoPrinter:
      ShowMessage(kWindowTitle, kNoPrinterText, kMbIconError);
      return;
  }
}
