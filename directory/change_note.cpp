/*
 * Defines NoteChange with a body that leaves all its arguments unused.
 */
#include "directory/change_note.h"

void NoteChange(ProgramState&, int, const DialTable&) {}
