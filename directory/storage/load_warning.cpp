/*
 * Builds the one load warning from a LoadReport by running each warning kind of a fixed table in
 * turn. Each kind returns an empty string when its count or flag shows nothing to say, and the
 * non-empty parts are joined. The first part names the file by its path and later ones say "Sie".
 * Each part ends in a newline and one more goes between parts, so a blank line separates them.
 */
#include "directory/storage/load_warning.h"

namespace {
// "3, 17, 250"; the report keeps only the first numbers, and an ellipsis
// says there are more.
std::string NumberList(const std::vector<int64_t>& numbers, int64_t count) {
  std::string list;
  for (size_t i = 0; i < numbers.size(); ++i) {
    if (i > 0) list += ", ";
    list += std::to_string(numbers[i]);
  }
  // The mark is added only when the report counted more lines than it listed: with numbers {3, 17,
  // 250} and count 5, the list is "3, 17, 250" followed by the mark.
  if (count > static_cast<int64_t>(numbers.size())) list += ", \x85";
  return list;
}

// Each kind of warning as a sentence about its subject: the file by its
// path in the first, "Sie" in those that follow it.
std::string UntakenLines(const std::string& subject, const LoadReport& report) {
  if (report.droppedCount == 0) return {};
  return subject +
         " enth\xE4lt Zeilen, die nicht \xFC" "bernommen werden konnten (keine "
         "g\xFCltige Position, oder die Position wird sp\xE4ter in der Datei noch "
         "einmal belegt):\nZeile " +
         NumberList(report.lineNumbers, report.droppedCount) +
         "\nBeim Speichern fehlen diese Zeilen in der Datei.\n";
}

std::string CutLines(const std::string& subject, const LoadReport& report) {
  if (report.cutCount == 0) return {};
  return subject + " enth\xE4lt Zeilen mit Text nach dem dritten \";\":\nZeile " +
         NumberList(report.cutLineNumbers, report.cutCount) +
         "\nBeim Speichern fehlt dieser Text in der Datei.\n";
}

std::string UnreadRest(const std::string& subject, const LoadReport& report) {
  if (!report.readFailed) return {};
  return subject +
         " konnte nicht vollst\xE4ndig gelesen werden.\nBeim Speichern fehlt der nicht "
         "gelesene Rest der Datei.\n";
}

std::string Utf8Text(const std::string& subject, const LoadReport& report) {
  if (!report.utf8Text) return {};
  return subject +
         " ist als UTF-8 gespeichert: ihre Umlaute stehen nicht in der Form, die die Software "
         "der Telefonanlage liest.\n";
}

using WarningKind = std::string (*)(const std::string&, const LoadReport&);
// The message keeps this order, so a new kind goes in here at the place its sentence should take.
constexpr WarningKind kWarningKinds[] = {UntakenLines, CutLines, UnreadRest, Utf8Text};
}  // namespace

std::string LoadWarningMessage(const std::string& speedDialPath, const LoadReport& report) {
  std::string text;
  for (WarningKind kind : kWarningKinds) {
    // The subject depends on text already built, not on the kind's position. With no dropped lines
    // but some cut ones, CutLines still gets the path.
    const std::string part = kind(text.empty() ? "Die Kurzwahldatei " + speedDialPath : "Sie", report);
    if (part.empty()) continue;
    if (!text.empty()) text += '\n';
    text += part;
  }
  return text;
}
