/*
 * Joins the build's version and contact macros into CR-LF separated text and shows it in an
 * information box.
 */
#include "directory/commands/about.h"

#include "directory/state/dialogs.h"
#include "product.h"

std::string AboutText() {
  return "Rufdepot " RUFDEPOT_VERSION "\r\n\r\n"
         "Kurzwahlverzeichnis der Telefonanlage ETS2106 verwalten.\r\n\r\n"
         "Probleme und Anregungen an " RUFDEPOT_CONTACT;
}

void ShowAbout(ProgramState&) { ShowMessage(kAboutTitle, AboutText(), kMbIconInformation); }
