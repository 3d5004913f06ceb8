/*
 * Builds a Win32 accelerator table from the key table. Each row that has a command becomes one
 * ACCEL entry. Its flags come from the row's modifier, and its key is a virtual-key code.
 */
#include "window/accelerators.h"

#include <vector>
#include "directory/commands/key_table.h"

namespace {
WORD VirtualKey(const Shortcut& shortcut) {
  switch (shortcut.key) {
    case NamedKey::ArrowUp: return VK_UP;
    case NamedKey::ArrowDown: return VK_DOWN;
    case NamedKey::Return: return VK_RETURN;
    case NamedKey::Delete: return VK_DELETE;
    case NamedKey::Escape: return VK_ESCAPE;
    case NamedKey::Tab: return VK_TAB;
    case NamedKey::F1: return VK_F1;
    case NamedKey::F2: return VK_F2;
    case NamedKey::F3: return VK_F3;
    case NamedKey::F4: return VK_F4;
    case NamedKey::F7: return VK_F7;
    case NamedKey::F8: return VK_F8;
    case NamedKey::Letter: break;
  }
  // Only Letter reaches this line. Its value is cast unchanged, so the row must hold the capital;
  // a lower-case letter would name another virtual key.
  return static_cast<WORD>(shortcut.letter);  // a letter's virtual key is its capital
}

BYTE Flags(KeyModifier modifier) {
  // FVIRTKEY makes the key field a virtual-key code rather than a character code. FNOINVERT keeps
  // the menu bar from flashing when the shortcut is pressed.
  constexpr BYTE kKey = FVIRTKEY | FNOINVERT;
  switch (modifier) {
    case KeyModifier::Control: return kKey | FCONTROL;
    case KeyModifier::Shift: return kKey | FSHIFT;
    case KeyModifier::Alt: return kKey | FALT;
    case KeyModifier::ControlShift: return kKey | FCONTROL | FSHIFT;
    case KeyModifier::None: break;
  }
  return kKey;
}
}  // namespace

HACCEL CreateKeyAccelerators() {
  std::vector<ACCEL> table;
  for (const KeyRow& row : KeyRows())
    if (row.commandId != kNoShortcut)
      table.push_back({Flags(row.shortcut.modifier), VirtualKey(row.shortcut),
                       static_cast<WORD>(row.commandId)});
  // The system builds its own table from the array, so the vector may go away on return.
  return CreateAcceleratorTableW(table.data(), static_cast<int>(table.size()));
}
