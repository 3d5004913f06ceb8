// What the import preview says on a contact's row beside its verdict: how
// the rule changed the number it brings (notation, extension, another
// number than the first choice), what it left out of the name, and why a
// contact brings no number.
#pragma once
#include <string>
#include "files/contact_rule.h"

// The notes, each begun with "; ", in the order the user checks them.
std::string ContactNotes(const Contact& contact);
// Why no number comes: "nur Fax", "nur Pager", "nur E-Mail", "keine Rufnummer".
std::string NumberLackText(NumberLack lack);
// The note on a name that needs a tick: letters lost to '?' on the export.
extern const char kLostLettersNote[];
