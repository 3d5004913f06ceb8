// Scripted stand-in for printing on paper: records the jobs and answers as
// the test says.
#pragma once
#include <vector>
#include "directory/output/print_ops.h"

struct FakePrinter {
  std::vector<PrintJob> jobs;
  PrintReport answer{PrintOutcome::Printed, 1, "PDF"};
};

FakePrinter& TheFakePrinter();
void ResetFakePrinter();
