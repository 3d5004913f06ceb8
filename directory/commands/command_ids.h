// The ids that the keyboard's shortcuts, the toolbar's buttons and the
// menus carry to the loop, and the other events that run a command. A
// command has one id however it comes in, so that one row of the command
// table answers for all its ways in.
#pragma once

enum CommandId : int {
  kKeyUp = 1037,
  kKeyDown = 1039,
  kKeyReturn = 1012,
  kKeyDelete = 1045,
  kKeyPrint = 1079,
  kKeySave = 1082,
  kKeyUndo = 1089,
  kKeyRedo = 1090,  // Ctrl+Y
  kKeyRevert = 1026,  // Esc: the fields show the stored entry again
  kKeyOpen = 1078,
  kKeyFind = 1069,
  kKeyFindNext = 1113,  // F3, and the find dialog's "Find Next"
  kKeyHelp = 1111,
  kKeyExport = 1068,  // Ctrl+E
  kKeyImport = 1072,  // Ctrl+I
  kKeyGoTo = 1070,  // Ctrl+G
  kKeyNextFree = 1077,  // Ctrl+N
  kKeyCheckNumbers = 1117,  // F7
  kKeyMoveTo = 1076,  // Ctrl+M: the chosen entry to another speed-dial number
  kKeyQuit = 1114,  // Alt+F4, and the menu's Beenden: closes as the window's X does
  kKeyEditEntry = 1112,  // F2, and a double click on a row
  kShowChanges = 1120,  // F8: the changes not saved yet, against the file on disk
  kCmdAbout = 1121,  // the menu's About box
  kKeyChooseAll = 1064,  // Ctrl+A: every entry of the list chosen
  kKeyCopy = 1066,  // Ctrl+C in the list: the chosen entries as text
  kKeyPaste = 1085,  // Ctrl+V in the list: text through the import preview
  kKeyPrintOnPaper = 1140,  // Ctrl+Shift+P: the list printed through the print dialog
  kDroppedFile = 1300,  // a file dropped on the window
  kTypedInList = 1301,  // letters or digits typed into the list
  kReturnInList = 1302,  // Enter while the list has the keyboard
  kReturnInField = 1303,  // Enter while the number or name field has it
  kRowChosen = 1304,  // a row chosen in the list, by a click or a key
  kCloseRequest = 1305,  // the window closes: its X, Alt+F4, Datei Beenden
  kSessionEnd = 1306,  // Windows asks whether the session may end
  kRowDropped = 1308,  // a row dragged with the mouse and let go on another
  // The Datei menu's speed-dial files opened last, &1 to &4.
  kRecentFile1 = 1310,
  kRecentFile4 = 1313,
  kRowMenu = 1307,  // the row menu asked for: a right click, Umschalt+F10, the menu key
  kDroppedContacts = 1309,  // a contact or table file dropped on the window
  kKeyTab = 1212,
  kKeyShiftTab = 1213,
};

// A key row that no accelerator carries.
constexpr int kNoShortcut = -1;
