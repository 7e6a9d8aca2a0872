#pragma once

#include <windows.h>

#include <string>

#include "output/CaptureBitmap.h"

namespace vps {

// Replaces the clipboard's contents by the picture, in the standard bitmap format and as a PNG
// file (the registered format "PNG").
void copyToClipboard(HWND owner, const CaptureBitmap& picture);

// Replaces the clipboard's contents by a saved file: the file itself (CF_HDROP, marked for
// copying), which file managers, chat and mail programs paste as the file, and its full path as
// text, which a terminal or an editor pastes.
void copyFileToClipboard(HWND owner, const std::string& path);

}  // namespace vps
