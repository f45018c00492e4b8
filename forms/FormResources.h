// Identifiers of the resources the windows load: the main window's icon, the side
// picture and the button glyphs. The setup's resource script stores them under these
// ids, so it includes this header (the program entry sits above the windows).
#pragma once

// The window icon of the main window; the application's main icon is the entry's.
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
