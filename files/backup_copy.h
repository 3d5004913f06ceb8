// The dated backup copy that the day's first save keeps beside the
// speed-dial file: "20261213_Telefon.kw" beside "Telefon.kw". Saving makes
// it, opening recognises it; both read the name's form here.
#pragma once
#include <string>
#include "text/date.h"

// The path of the backup copy of the file name in folder for the day of date.
std::string DayBackupPath(const std::string& folder, const std::string& name, DateValue date);
// The name that name is a dated copy of by its form ("20261213_" before
// it), whether or not that file exists; empty when name has not that form.
std::string DatedCopyOriginal(const std::string& name);
// The day in a dated copy's name as the user reads dates: "20.11.2026"
// for "20261120_Telefon.kw"; empty when name has not that form.
std::string DatedCopyDay(const std::string& name);
// The name of the file that name is a dated backup copy of, when a file of
// that name lies beside it in folder; empty otherwise.
std::string BackupCopyOf(const std::string& folder, const std::string& name);
