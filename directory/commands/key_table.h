// The program's keys in one table: each with its command, and the German
// words for what it does. The accelerators, the buttons' tips and the F1
// overview are all built from it, so none of them can tell another story.
#pragma once
#include <span>
#include <string>
#include "directory/commands/command_ids.h"

enum class KeyModifier : unsigned char { None, Shift, Control, Alt, ControlShift };
// The keys that accelerators carry; a letter key is given by its letter.
enum class NamedKey : unsigned char { Letter, ArrowUp, ArrowDown, Return, Delete, Escape, Tab, F1, F2, F3, F4, F7, F8 };

struct Shortcut {
  KeyModifier modifier = KeyModifier::None;
  NamedKey key = NamedKey::Letter;
  char letter = 0;  // upper case, for NamedKey::Letter
};

// The F1 overview lists the keys under these headings, in this order.
enum class KeyGroup : unsigned char { Choosing, Changing, Files, Other };

struct KeyRow {
  KeyGroup group;
  // The accelerator's command and key; kNoShortcut where the list or the
  // mouse does the work and keys says how.
  int commandId;
  Shortcut shortcut;
  const char* keys;
  const char* action;  // what the key does, for the F1 overview
  // The tip of the command's toolbar button before the key; null for a
  // command without a button.
  const char* buttonWords = nullptr;
};

std::span<const KeyRow> KeyRows();
// The row of a command's key; null for a command no key runs.
const KeyRow* KeyRowOf(int commandId);

// "Strg+P" in the overview; the buttons' tips write "Strg p".
enum class KeyNotation { Overview, ButtonTip };
std::string KeyText(const KeyRow& row, KeyNotation notation);
// "Eintrag leeren (Entf)"; empty for a command without a button.
std::string ButtonTip(int commandId);
// The heading of a group in the overview.
const char* KeyGroupHeading(KeyGroup group);
