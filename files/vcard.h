// vCards (.vcf) as phones, Outlook and address books export them, versions
// 2.1, 3.0 and 4.0: folded lines, QUOTED-PRINTABLE with soft line breaks,
// CHARSET=, groups (item1.TEL with item1.X-ABLabel), TYPE= in every
// spelling, tel: values, any number of cards in one file.
#pragma once
#include "files/contact_list.h"
#include "files/contact_text.h"

// Every card of the text as a contact into file (or the fault).
void ReadVCards(const ContactText& text, ContactFile& file);
