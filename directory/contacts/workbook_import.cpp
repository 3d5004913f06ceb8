/*
 * Chooses a reader from the file's leading bytes. A compound document is refused with advice to
 * resave it. Bytes that are not a zip package go to the text readers. A zip package is read as a
 * workbook. Each workbook or package fault becomes a German sentence in refusal, and a readable
 * workbook yields its contacts together with a line naming the kind of workbook and the sheet that
 * was read.
 */
#include "directory/contacts/workbook_import.h"

#include "files/contact_workbook.h"
#include "files/workbook_reader.h"
#include "text/text.h"
#include "text/windows1252.h"

namespace {
// Integer division rounds down, so 1.5 MiB reads as "1 MB".
std::string Megabytes(int64_t bytes) { return std::to_string(bytes / (1024 * 1024)) + " MB"; }

std::string PackageFaultText(PackageFault fault, const std::string& part) {
  // The part's name is added only to faults that name one.
  const std::string inPart = part.empty() ? std::string() : " (Teil " + Quoted(part) + ")";
  switch (fault) {
    case PackageFault::NotZip:
      return "Sie beginnt wie ein Zip-Archiv (so sind .xlsx- und .ods-Arbeitsmappen gepackt), ist aber "
             "unvollst\xE4ndig oder besch\xE4" "digt.";
    case PackageFault::TooManyEntries:
      return "Sie ist ein Zip-Archiv mit mehr als " + std::to_string(kMaxPackageEntries) +
             " Eintr\xE4gen; so viele hat keine Arbeitsmappe.";
    case PackageFault::Encrypted: return "Sie ist verschl\xFCsselt" + inPart + ". Bitte ohne Kennwort speichern.";
    case PackageFault::UnknownMethod:
      return "Sie ist auf eine Art gepackt, die Rufdepot nicht entpackt" + inPart +
             ". Bitte im Tabellenprogramm als .xlsx oder .ods neu speichern.";
    case PackageFault::BadName:
      return "Ein Eintrag ihres Zip-Archivs hat einen ung\xFCltigen Pfad (absolut oder mit \x84..\x93); "
             "so eine Datei schreibt kein Tabellenprogramm.";
    case PackageFault::Truncated: return "Sie ist abgeschnitten oder besch\xE4" "digt" + inPart + ".";
    case PackageFault::TooLarge:
      return "Entpackt w\xE4re sie gr\xF6\xDF" "er als " + Megabytes(kMaxInflatedBytes) +
             "; so gro\xDF ist keine Kontaktliste.";
    case PackageFault::Damaged:
      return "Sie ist besch\xE4" "digt" + inPart + ": Die gepackten Daten lassen sich nicht richtig entpacken.";
    case PackageFault::BadCrc:
      return "Sie ist besch\xE4" "digt" + inPart + ": Die Pr\xFC" "fsumme stimmt nicht.";
    case PackageFault::None: break;
  }
  // PackageFault::None and any value not named above give an empty text.
  return {};
}

std::string WorkbookFaultText(const Workbook& book) {
  switch (book.fault) {
    case WorkbookFault::Package: return PackageFaultText(book.packageFault, book.faultPart);
    case WorkbookFault::NotSpreadsheet:
      return "Sie ist ein Zip-Archiv, aber keine Arbeitsmappe von Excel (.xlsx) oder LibreOffice (.ods).";
    case WorkbookFault::NoSheet: return "Die Arbeitsmappe hat kein lesbares Tabellenblatt.";
    case WorkbookFault::TooManyCells:
      return "Das Tabellenblatt hat mehr als " + std::to_string(kMaxWorkbookCells) +
             " Zellen; so viele hat keine Kontaktliste. Bitte nur die Kontakte in ein Blatt kopieren.";
    case WorkbookFault::Damaged:
      return "Die Arbeitsmappe ist besch\xE4" "digt: Teil " + Quoted(book.faultPart) +
             " fehlt oder verweist auf Fehlendes.";
    case WorkbookFault::None: break;
  }
  return {};
}

std::string WorkbookText(const Workbook& book) {
  std::string sheet;
  // The sheet name comes as UTF-8 and is converted to Windows-1252, like the other texts shown.
  Windows1252FromUtf8(book.sheetName, sheet);
  // Any kind other than Xlsx is described as an OpenDocument spreadsheet.
  std::string text = book.kind == WorkbookKind::Xlsx ? "Excel-Arbeitsmappe (.xlsx)" : "OpenDocument-Tabelle (.ods)";
  text += ", Blatt " + Quoted(sheet);
  // The sheet count is mentioned only when the workbook has more than one sheet.
  if (book.sheetCount > 1) text += " (von " + std::to_string(book.sheetCount) + " Bl\xE4ttern)";
  return text;
}
}  // namespace

ContactSourceRead ReadContactSource(std::string_view bytes) {
  ContactSourceRead read;
  // Checked before the zip test. Such a file is refused outright, and file stays default.
  if (IsCompoundDocument(bytes)) {
    read.refusal =
        "Sie ist eine Excel-Arbeitsmappe im alten Format (.xls) oder mit Kennwort gesch\xFCtzt. Bitte in Excel "
        "oder LibreOffice als Excel-Arbeitsmappe (.xlsx) ohne Kennwort speichern.";
    return read;
  }
  if (!IsZipPackage(bytes)) {
    // Refusal stays empty here, and a text file's fault is left in file.fault for the caller.
    read.file = ReadContactFileBytes(bytes);
    return read;
  }
  const Workbook book = ReadWorkbook(bytes);
  if (book.fault != WorkbookFault::None) {
    read.refusal = WorkbookFaultText(book);
    return read;
  }
  read.workbook = WorkbookText(book);
  read.file = ContactFileOfWorkbook(book);
  // Marks the contacts as UTF-8 whatever ContactFileOfWorkbook set.
  read.file.encoding = ContactEncoding::Utf8;
  return read;
}
