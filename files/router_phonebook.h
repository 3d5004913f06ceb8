// The phone book a common German home router exports (XML: phonebooks,
// phonebook, contact with person/realName and telephony/number type="..."),
// in which many small offices keep their numbers.
#pragma once
#include "files/contact_list.h"
#include "files/contact_text.h"

// Every contact of the text into file (or the fault).
void ReadRouterPhoneBook(const ContactText& text, ContactFile& file);
