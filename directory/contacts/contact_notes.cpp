/*
 * Turns what the contact rule found into the import preview's notes, each begun with "; " so they
 * follow the verdict directly. It also names why a contact brings no number. Phone kinds get
 * German labels, and any kind without its own label reads as a further number.
 */
#include "directory/contacts/contact_notes.h"

#include "text/text.h"

const char kLostLettersNote[] = "Zeichen beim Export verloren (?)";

namespace {
std::string KindText(PhoneKind kind) {
  switch (kind) {
    case PhoneKind::Business: return "Gesch\xE4" "ftlich";
    case PhoneKind::Mobile: return "Mobil";
    case PhoneKind::Home: return "Privat";
    default: break;
  }
  return "weitere Rufnummer";
}
}  // namespace

std::string NumberLackText(NumberLack lack) {
  switch (lack) {
    case NumberLack::OnlyFax: return "nur Fax";
    case NumberLack::OnlyPager: return "nur Pager";
    case NumberLack::OnlyEmail: return "nur E-Mail";
    // Both fall through to the general "no number" text.
    case NumberLack::None:
    case NumberLack::Nothing: break;
  }
  return "keine Rufnummer";
}

std::string ContactNotes(const Contact& contact) {
  std::string text;
  // The note names both the kind that was taken and the refused number with its kind.
  if (contact.fellBack)
    text += "; " + KindText(contact.kind) + " genommen: " + KindText(contact.refusedKind) + " " +
            Quoted(contact.refusedNumber) + " ist nicht w\xE4hlbar";
  if (!contact.writtenNumber.empty())
    text += "; Schreibweise angepasst: " + contact.writtenNumber + " \xBB " + contact.number;
  if (!contact.extension.empty()) text += "; Durchwahl " + contact.extension + " angeh\xE4ngt";
  if (contact.dropped) text += "; Zeichen ohne Entsprechung im Namen weggelassen";
  return text;
}
