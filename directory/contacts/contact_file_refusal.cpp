/*
 * Builds the German messages that refuse a contact file as a whole. FileRefusal puts the path in
 * front of a reason, FaultText picks the reason from the file's fault and fault line, and the two
 * public functions join them. Sizes are printed from kMaxContactRecordBytes, kMaxContactRows and
 * kMaxContactFileBytes in KB or MB, using integer division.
 */
#include "directory/contacts/contact_file_refusal.h"

#include "files/contact_list.h"

namespace {
std::string FileRefusal(const std::string& path, const std::string& why) {
  return "Die Datei " + path + " kann nicht als Kontaktliste gelesen werden: " + why;
}

// Appended to both missing-column messages, so the user sees which header names are recognised.
const char kKnownNames[] =
    "Erkannt werden als Name \x84Name\x93, \x84Vorname\x93, \x84Nachname\x93, \x84" "Firma\x93 und als "
    "Rufnummer \x84Rufnummer\x93, \x84Telefon\x93, \x84Telefon gesch\xE4" "ftlich\x93, \x84Mobiltelefon\x93, "
    "\x84Telefon privat\x93 (auch englisch: Name, First Name, Last Name, Company, Phone, Business Phone, "
    "Mobile Phone, Home Phone), dazu die Kopfzeilen von Outlook, Google Kontakte und Thunderbird.";

// Why the file cannot be imported, as the user reads it.
std::string FaultText(const ContactFile& file) {
  // Converted once up front, although only the line-length and missing-column faults use it.
  const std::string line = std::to_string(file.faultLine);
  switch (file.fault) {
    case ContactFileFault::NotText: return "Sie enth\xE4lt Nullbytes und ist keine Textdatei.";
    case ContactFileFault::LineTooLong:
      // Integer division truncates, so a limit of 100000 bytes would read as 97 KB.
      return "Zeile " + line + " ist l\xE4nger als " + std::to_string(kMaxContactRecordBytes / 1024) +
             " KB; so lange Zeilen hat keine Kontaktliste.";
    case ContactFileFault::TooManyRows:
      return "Sie hat mehr als " + std::to_string(kMaxContactRows) + " Zeilen; Rufdepot liest h\xF6" "chstens " +
             std::to_string(kMaxContactRows) + ". Bitte die Liste vorher k\xFC" "rzen.";
    case ContactFileFault::NoNumberColumn:
    // Both missing-column faults share one text, and the ternary picks which column it names.
    case ContactFileFault::NoNameColumn:
      return "Ihre Kopfzeile (Zeile " + line + ") nennt keine Spalte f\xFCr " +
             (file.fault == ContactFileFault::NoNumberColumn ? "die Rufnummer" : "den Namen") + ". " + kKnownNames;
    case ContactFileFault::NoContacts: return "Sie enth\xE4lt keine Kontakte.";
    // A file without a fault has no reason, so it falls through to the empty string below.
    case ContactFileFault::None: break;
  }
  return {};
}
}  // namespace

std::string ContactFileRefusal(const std::string& path, const ContactFile& file) {
  return FileRefusal(path, FaultText(file));
}

std::string TooLargeRefusal(const std::string& path) {
  // Truncated to whole MB, so a limit of 3.5 MB in bytes would read as 3.
  return FileRefusal(path, "Sie ist gr\xF6\xDF" "er als " + std::to_string(kMaxContactFileBytes / (1024 * 1024)) +
                               " MB; so gro\xDF ist keine Kontaktliste.");
}
