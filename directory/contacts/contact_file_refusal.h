// Why a contact file cannot be imported at all, as the user reads it.
#pragma once
#include <string>
#include "files/contact_list.h"

// The message for a file at path that cannot be imported, and why.
std::string FileRefusal(const std::string& path, const std::string& why);
// Why the file at path cannot be imported, as a message.
std::string ContactFileRefusal(const std::string& path, const ContactFile& file);
// The file at path is too large to be a contact list.
std::string TooLargeRefusal(const std::string& path);
// The file at path, vCards, is too large even for an address book with photos.
std::string TooLargeVCardsRefusal(const std::string& path);
