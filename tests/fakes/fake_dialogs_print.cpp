/*
 * Keeps every print job in one FakePrinter and returns its scripted report, whatever the job.
 */
#include "tests/fakes/fake_dialogs_print.h"

FakePrinter& TheFakePrinter() {
  static FakePrinter printer;
  return printer;
}

void ResetFakePrinter() { TheFakePrinter() = FakePrinter{}; }

PrintReport PrintOnPaper(const PrintJob& job) {
  TheFakePrinter().jobs.push_back(job);
  return TheFakePrinter().answer;
}
