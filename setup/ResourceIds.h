// Identifiers of the setup's own resources (besides the payload), shared by the
// resource script and the code that loads them.
#pragma once

// Icons: the main icon comes first, so that the shell shows it for the executable and
// the taskbar button uses it; the window icon is a different image.
#define IDI_MAIN 1
#define IDI_WINDOW 2

// The side picture: a baseline JPEG, stored under its own resource type so that it can
// never clash with a payload entry (those are RT_RCDATA).
#define RT_JPEG_NAME "JPEG"
#define IDR_SIDE_PICTURE 100

// Button glyphs (16-colour bitmaps; the lower-left pixel is the transparent colour).
#define IDB_GLYPH_ARROW 110
#define IDB_GLYPH_CANCEL 111
#define IDB_GLYPH_OK 112
#define IDB_GLYPH_NO 113
// Two images side by side: enabled, then disabled.
#define IDB_GLYPH_CANCEL2 114

// The application manifest.
#define IDR_MANIFEST 1
