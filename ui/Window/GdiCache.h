// Fonts and solid brushes made once and shared by the controls of a form; the cache
// owns them, so they live exactly as long as the form that uses them.
#pragma once

#include "Window/GdiHandles.h"

#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace ui {

// The face of the forms' texts: a bitmap font, drawn by its scalable twin away from 96 DPI.
inline constexpr char kMsSansSerif[] = "MS Sans Serif";

// A font by face name and pixel height ("MS Sans Serif" 11 px = character height 11).
struct FontSpec {
    std::string name = kMsSansSerif;
    int height = 11;
    bool bold = false;
    BYTE charset = DEFAULT_CHARSET;
    // Asks the font mapper for a fixed-pitch face when `name` is not installed.
    bool fixedPitch = false;
};

class FontCache {
public:
    // The font at the cache's DPI: its height scaled, and a bitmap face that has no such
    // size replaced by its scalable twin. Raises PlatformError when it cannot be made.
    HFONT Get(const FontSpec& spec);
    // The font to show `text` (in the ANSI code page) with: that of `spec`, or, where
    // `spec` is the bitmap face and its code page lacks a character of the text (a name
    // in another script), its scalable twin, which covers more scripts itself and to
    // which Windows links fonts of the others. Raises as Get does.
    HFONT ForText(const FontSpec& spec, const std::string& text);
    // Fonts made before stay alive: controls may still hold them until they are given new ones.
    void SetDpi(int dpi) noexcept { dpi_ = dpi; }
    int Dpi() const noexcept { return dpi_; }

private:
    using Key = std::tuple<std::string, int, bool, BYTE, bool, int>;
    int dpi_ = 96;
    // A form uses a handful: a list searched in turn is all they need (a map's code is
    // kilobytes in the executable).
    std::vector<std::pair<Key, UniqueFont>> fonts_;
};

class BrushCache {
public:
    // Raises PlatformError when the brush cannot be made.
    HBRUSH Get(COLORREF color);

private:
    std::vector<std::pair<COLORREF, UniqueBrush>> brushes_;
};

}  // namespace ui
