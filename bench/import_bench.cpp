// Judging the contacts of a file against the directory (the import
// preview's model), and the preview's sorting, at two file sizes: the time
// of the larger against the smaller tells whether the work grows with the
// rows or faster. Prints each figure as one line "name: value".
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>
#include "directory/contacts/import_preview.h"
#include "directory/contacts/import_preview_order.h"

namespace {
constexpr int kRuns = 7;

// 200 entries, every tenth empty; the file's first contacts bring the
// directory's numbers in another notation, the others new ones.
DialTable Directory() {
  DialTable table;
  for (int slot = 0; slot < kFileSlotCount; ++slot) {
    table.slots[slot].index = std::to_string(100 + slot);
    if (slot % 10 == 0) continue;
    table.slots[slot].number = "0511 " + std::to_string(1000 + slot * 7);
    table.slots[slot].name = "Eintrag " + std::to_string(slot) + ", Hannover";
  }
  return table;
}

std::string Contacts(int count) {
  std::string file = "Name;Telefon\r\n";
  for (int k = 0; k < count; ++k)
    file += "Kontakt " + std::to_string(k) + ", M\xFCnchen;0511/" + std::to_string(1000 + k * 7) + "\r\n";
  return file;
}

template <typename Work>
double MedianMs(Work work) {
  std::vector<double> times;
  for (int run = 0; run < kRuns; ++run) {
    const auto begin = std::chrono::steady_clock::now();
    work();
    times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count());
  }
  std::sort(times.begin(), times.end());
  return times[kRuns / 2];
}
}  // namespace

int main() {
  const DialTable table = Directory();
  // Up to the most rows a contact list may have (files/contact_list.h).
  constexpr int kSizes[] = {1250, 2000, 5000};
  double judged[3] = {}, sorted[3] = {};
  for (int i = 0; i < 3; ++i) {
    const int size = kSizes[i];
    const std::string file = Contacts(size);
    ImportPreview preview;
    judged[i] = MedianMs([&] { preview = BuildImportPreview(table, kFileSlotCount, file, "Kontakte.csv"); });
    sorted[i] = MedianMs([&] {
      PreviewRowOrder(table, preview, {PreviewFilter::All, PreviewColumn::Name, false});
      PreviewRowOrder(table, preview, {PreviewFilter::WithNote, PreviewColumn::Result, true});
    });
    if (preview.rows.size() != static_cast<size_t>(size)) std::fprintf(stderr, "import_bench: not all rows read\n");
    std::printf("import_judge_ms_%d_contacts: %.3f\n", size, judged[i]);
    std::printf("import_sort_ms_%d_contacts: %.3f\n", size, sorted[i]);
  }
  // Four times the rows: about 4 when the work grows with them, 16 when it
  // grows with their square.
  std::printf("import_judge_growth_4x_rows: %.2f\n", judged[2] / judged[0]);
  std::printf("import_sort_growth_4x_rows: %.2f\n", sorted[2] / sorted[0]);
  return 0;
}
