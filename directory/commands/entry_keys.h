// Where the keyboard goes to edit the chosen entry, and what Enter does
// where it is pressed.
#pragma once
#include "directory/state/program_state.h"

// F2 and a double click on a row: the number field gets the keyboard, its
// text selected; nothing happens while no entry is chosen.
void StartEditing(ProgramState& state);
// Enter in the list: typing not yet taken over is taken over (or the user is
// told why it cannot be); without typing, editing starts as with F2.
void ReturnInList(ProgramState& state);
// Enter in a field: takes the typing over (the command table makes it one
// change, as the button's Übernehmen). A ";" (or a character the file
// cannot hold) is not taken over: the message says so, as before a save, and
// the keyboard stays in the field.
void ReturnInField(ProgramState& state);
