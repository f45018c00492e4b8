// Making and keeping the shared fonts and brushes.
#include "Window/GdiCache.h"

#include "AnsiText.h"
#include "PlatformError.h"
#include "Window/Dpi.h"

#include <algorithm>

namespace ui {

namespace {

constexpr const char* kBitmapFace = kMsSansSerif;
constexpr const char* kScalableTwin = "Microsoft Sans Serif";

// "MS Sans Serif" is a bitmap font made for 96 DPI; at any other scale its TrueType
// twin draws the same letters at the size asked for.
const char* FaceAt(const std::string& name, int dpi) noexcept {
    return dpi != kDefaultDpi && name == kBitmapFace ? kScalableTwin : name.c_str();
}

// Whether the code page of `font`'s character set holds every character of `text`: a
// bitmap font has glyphs for that code page only.
bool CodePageHolds(HFONT font, const std::string& text) {
    if (std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) return true;
    const std::wstring wide = Base::Widen(text);
    UniqueScreenDc screen(::GetDC(nullptr));
    if (!screen) return true;
    SelectScope selected(screen.Get(), font);
    CHARSETINFO charset{};
    const auto id = static_cast<DWORD_PTR>(::GetTextCharset(screen.Get()));
    if (!::TranslateCharsetInfo(reinterpret_cast<DWORD*>(id), &charset, TCI_SRCCHARSET)) return false;
    BOOL missing = FALSE;
    ::WideCharToMultiByte(charset.ciACP, WC_NO_BEST_FIT_CHARS, wide.data(), static_cast<int>(wide.size()), nullptr, 0,
                          nullptr, &missing);
    return !missing;
}

HFONT MakeFont(const FontSpec& spec, int height, int width, const char* face) noexcept {
    // A negative height asks for the character height, which is how the sizes are given.
    return ::CreateFontA(-height, width, 0, 0, spec.bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE, spec.charset,
                         OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                         spec.fixedPitch ? FIXED_PITCH | FF_MODERN : DEFAULT_PITCH | FF_DONTCARE, face);
}

// A fixed-pitch text is laid out in columns: its characters keep their 96-DPI width
// scaled and rounded down, so that a line that fits at 96 DPI never wraps when the
// scaled height would round each character wider.
int ColumnWidth(const FontSpec& spec, int dpi) noexcept {
    if (!spec.fixedPitch || dpi == kDefaultDpi) return 0;
    UniqueFont plain(MakeFont(spec, spec.height, 0, spec.name.c_str()));
    UniqueScreenDc screen(::GetDC(nullptr));
    if (!plain || !screen) return 0;
    SelectScope selected(screen.Get(), plain.Get());
    TEXTMETRICA metrics{};
    if (!::GetTextMetricsA(screen.Get(), &metrics)) return 0;
    return metrics.tmAveCharWidth * dpi / kDefaultDpi;
}

}  // namespace

HFONT FontCache::Get(const FontSpec& spec) {
    Key key = std::make_tuple(spec.name, spec.height, spec.bold, spec.charset, spec.fixedPitch, dpi_);
    for (const auto& [made, font] : fonts_) {
        if (made == key) return font.Get();
    }
    UniqueFont font(MakeFont(spec, Scale(spec.height, dpi_), ColumnWidth(spec, dpi_), FaceAt(spec.name, dpi_)));
    if (!font) Base::RaiseGdiFailure("CreateFontA");
    HFONT handle = font.Get();
    fonts_.emplace_back(std::move(key), std::move(font));
    return handle;
}

HFONT FontCache::ForText(const FontSpec& spec, const std::string& text) {
    const HFONT font = Get(spec);
    if (spec.name != kBitmapFace || dpi_ != kDefaultDpi || CodePageHolds(font, text)) return font;
    FontSpec twin = spec;
    twin.name = kScalableTwin;
    return Get(twin);
}

HBRUSH BrushCache::Get(COLORREF color) {
    for (const auto& [made, brush] : brushes_) {
        if (made == color) return brush.Get();
    }
    UniqueBrush brush(::CreateSolidBrush(color));
    if (!brush) Base::RaiseGdiFailure("CreateSolidBrush");
    HBRUSH handle = brush.Get();
    brushes_.emplace_back(color, std::move(brush));
    return handle;
}

}  // namespace ui
