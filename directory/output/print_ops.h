// Printing on paper, as the core asks for it: the choices and the system's
// print dialog, then the pages drawn for the chosen printer. Implemented by
// window/ on Win32 (GDI) and by a scripted stand-in in the tests.
#pragma once
#include <string>
#include <vector>
#include "directory/output/print_layout.h"

struct PrintJob {
  std::string documentName;  // as the printer's queue shows it
  PrintTitle title;
  std::vector<PrintRow> rows;  // in slot order; the layout sorts them
};

enum class PrintOutcome {
  Printed,
  DialogClosed,  // the user closed a dialog before anything was printed
  Cancelled,     // the print was stopped after it had begun
  Failed,
  NoPrinter,     // Windows has no printer set up
};

struct PrintReport {
  PrintOutcome outcome = PrintOutcome::Failed;
  int pages = 0;         // pages sent to the printer
  std::string printer;   // its name, where one was chosen
};

PrintReport PrintOnPaper(const PrintJob& job);
