/*
 * Turns one image of an .ico file, stored whole as a raw data resource, into an icon handle,
 * checking every directory offset against the resource's size; also fetches the toolbar's image
 * list.
 */
#include "window/icons.h"

HICON DecodeIcon(WORD resourceId, int width) {
  HINSTANCE instance = GetModuleHandleW(nullptr);
  // Type 10 is RT_RCDATA: the file keeps its 6-byte header and 16-byte directory entries.
  HRSRC found = FindResourceW(instance, MAKEINTRESOURCEW(resourceId), MAKEINTRESOURCEW(10));
  if (!found) return nullptr;
  const BYTE* data = static_cast<const BYTE*>(LockResource(LoadResource(instance, found)));
  DWORD size = SizeofResource(instance, found);
  if (!data || size < 6 + 16) return nullptr;
  WORD count = 0;
  CopyMemory(&count, data + 4, 2);
  // E.g. three images need at least 6 + 48 = 54 bytes.
  if (size < 6 + 16u * count) return nullptr;
  int entry = 0;
  if (width != kFirstImage) {
    // The directory's width byte holds 0 for 256.
    while (entry < count && data[6 + 16 * entry] != (width & 0xFF)) ++entry;
    if (entry == count) return nullptr;
  }
  DWORD bytes, offset;
  CopyMemory(&bytes, data + 6 + 16 * entry + 8, 4);
  CopyMemory(&offset, data + 6 + 16 * entry + 12, 4);
  // Written as bytes > size - offset so the sum cannot overflow.
  if (offset > size || bytes > size - offset || bytes < sizeof(BITMAPINFOHEADER)) return nullptr;
  BITMAPINFOHEADER header;
  CopyMemory(&header, data + offset, sizeof header);
  // biHeight counts colour and mask rows together, hence half of it.
  return CreateIconFromResourceEx(const_cast<BYTE*>(data + offset), bytes, TRUE, 0x30000,
                                  header.biWidth, header.biHeight / 2, LR_DEFAULTCOLOR);
}

HIMAGELIST ToolbarImages(HWND toolbar) {
  return reinterpret_cast<HIMAGELIST>(SendMessageW(toolbar, TB_GETIMAGELIST, 0, 0));
}
