// The program's own pictures, decoded from its resources, and the image
// list the toolbar draws its buttons from.
#pragma once
#include <windows.h>
#include <commctrl.h>

// An image of .ico data: the one drawn at width pixels, or the first one
// (32 x 32) for kFirstImage; its size comes from its own header.
constexpr int kFirstImage = 0;
HICON DecodeIcon(WORD resourceId, int width = kFirstImage);

// The image list set on toolbar, or null.
HIMAGELIST ToolbarImages(HWND toolbar);
