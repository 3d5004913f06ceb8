// The dated backup copy that the day's first save keeps beside the
// speed-dial file: "20261213_Telefon.kw" beside "Telefon.kw". Saving makes
// it, opening recognises it; both read the name's form here.
#pragma once
#include <string>
#include "text/date.h"

// The path of the backup copy of the file name in folder for the day of date.
std::string DayBackupPath(const std::string& folder, const std::string& name, DateValue date);
// The name of the file that name is a dated backup copy of, when a file of
// that name lies beside it in folder; empty otherwise.
std::string BackupCopyOf(const std::string& folder, const std::string& name);
