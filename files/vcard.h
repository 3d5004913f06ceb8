// vCards (.vcf) as phones, Outlook and address books export them, versions
// 2.1, 3.0 and 4.0: folded lines, QUOTED-PRINTABLE with soft line breaks,
// CHARSET=, groups (item1.TEL with item1.X-ABLabel), TYPE= in every
// spelling, tel: values, any number of cards in one file.
#pragma once
#include "files/contact_list.h"
#include "files/contact_text.h"

// Every card of the bytes (UTF-8, Windows-1252 or lines of both; folded
// lines are joined before they are decoded) as a contact into file, with
// the encoding found (or the fault). A card inside a card (AGENT) is passed
// over; a card the file ends in before its END:VCARD comes marked as cut.
void ReadVCards(std::string_view bytes, ContactFile& file);
