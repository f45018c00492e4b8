// Move-only owners for GDI objects, icons and device contexts, in the style of
// the toolbox's handle owners, plus scoped helpers that undo a selection or a paint.
#pragma once

#include "Handles.h"

#include <windows.h>

namespace ui {

template <typename Handle>
struct GdiObjectTraits {
    using Value = Handle;
    static Value None() noexcept { return nullptr; }
    static void Close(Value h) noexcept { ::DeleteObject(h); }
};
using UniqueFont = Base::UniqueOwner<GdiObjectTraits<HFONT>>;
using UniqueBrush = Base::UniqueOwner<GdiObjectTraits<HBRUSH>>;
using UniqueBitmap = Base::UniqueOwner<GdiObjectTraits<HBITMAP>>;

struct IconTraits {
    using Value = HICON;
    static Value None() noexcept { return nullptr; }
    static void Close(Value h) noexcept { ::DestroyIcon(h); }
};
using UniqueIcon = Base::UniqueOwner<IconTraits>;

// A memory device context (CreateCompatibleDC).
struct MemoryDcTraits {
    using Value = HDC;
    static Value None() noexcept { return nullptr; }
    static void Close(Value h) noexcept { ::DeleteDC(h); }
};
using UniqueMemoryDc = Base::UniqueOwner<MemoryDcTraits>;

// The screen's device context (GetDC of no window).
struct ScreenDcTraits {
    using Value = HDC;
    static Value None() noexcept { return nullptr; }
    static void Close(Value h) noexcept { ::ReleaseDC(nullptr, h); }
};
using UniqueScreenDc = Base::UniqueOwner<ScreenDcTraits>;

// Selects an object into a DC for the lifetime of the scope.
class SelectScope {
public:
    SelectScope(HDC dc, HGDIOBJ object) noexcept : dc_(dc), old_(::SelectObject(dc, object)) {}
    ~SelectScope() {
        if (old_) ::SelectObject(dc_, old_);
    }
    SelectScope(const SelectScope&) = delete;
    SelectScope& operator=(const SelectScope&) = delete;

private:
    HDC dc_;
    HGDIOBJ old_;
};

// Hands a DC that someone else owns back as it came (objects, colours, modes), also when
// drawing into it throws: an owner-drawn item's DC belongs to its control.
class SavedDcState {
public:
    explicit SavedDcState(HDC dc) noexcept : dc_(dc), saved_(::SaveDC(dc)) {}
    ~SavedDcState() {
        if (saved_) ::RestoreDC(dc_, saved_);
    }
    SavedDcState(const SavedDcState&) = delete;
    SavedDcState& operator=(const SavedDcState&) = delete;

private:
    HDC dc_;
    int saved_;
};

// BeginPaint/EndPaint; EndPaint also runs when painting throws, so the window is validated.
class PaintScope {
public:
    explicit PaintScope(HWND window) noexcept : window_(window) { dc_ = ::BeginPaint(window, &paint_); }
    ~PaintScope() { ::EndPaint(window_, &paint_); }
    PaintScope(const PaintScope&) = delete;
    PaintScope& operator=(const PaintScope&) = delete;
    HDC Dc() const noexcept { return dc_; }

private:
    HWND window_;
    PAINTSTRUCT paint_{};
    HDC dc_ = nullptr;
};

}  // namespace ui
