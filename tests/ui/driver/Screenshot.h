// Pictures of the screen as the user sees it: window screenshots saved as test
// artefacts, and a check that a message box shows a given system icon.
#pragma once

#include "RemoteWindow.h"

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace UiDriver {

// 24-bit pixels, rows top-down, blue-green-red, no row padding.
struct Image {
    int width = 0, height = 0;
    std::vector<std::uint8_t> bgr;
};

Image CaptureScreen(const Place& area);
// The share (0 to 1) of pixels that differ between two pictures of the same size.
double DifferingShare(const Image& a, const Image& b);
void SaveBmp(const Image& image, const std::string& path);

// Saves what the screen shows of `window` as <name>.bmp in the artefacts folder given by
// UI_ARTIFACTS (the session turns it into a PNG); does nothing without that folder.
void SaveWindowShot(HWND window, const std::string& name);

// Whether `iconControl` shows the system icon `id` (IDI_HAND, ...): the screen there must
// look like that icon drawn on the control's background.
bool ShowsSystemIcon(HWND iconControl, LPCSTR id);

}  // namespace UiDriver
