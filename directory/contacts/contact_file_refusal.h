// Why a contact file cannot be imported at all, as the user reads it.
#pragma once
#include <string>
#include "files/contact_list.h"

// Why the file at path cannot be imported, as a message.
std::string ContactFileRefusal(const std::string& path, const ContactFile& file);
// The file at path is too large to be a contact list.
std::string TooLargeRefusal(const std::string& path);
