// Controls as views of child windows. A control does not own its window: the window
// goes with its parent, and lives as long as the form it sits on. Every control is a real child window whose
// window text is its caption, so that screen readers (and the UI tests) can read it.
#pragma once

#include "Window/Dpi.h"
#include "Window/GdiCache.h"
#include "Window/KeyRole.h"
#include "Window/MessageTarget.h"

#include <string>

namespace ui {

class Form;

// Place and size in client pixels of the parent, at 96 DPI unless said otherwise.
struct Bounds {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

inline Bounds ScaleBounds(const Bounds& b, int dpi) noexcept {
    return {Scale(b.left, dpi), Scale(b.top, dpi), Scale(b.width, dpi), Scale(b.height, dpi)};
}

// What controls sit on: a form, a panel or a group box.
class Container {
public:
    virtual HWND ContainerHandle() const noexcept = 0;
    virtual COLORREF ContainerColor() const noexcept = 0;
    virtual Form& ContainerForm() noexcept = 0;

protected:
    ~Container() = default;
};

// Messages a panel or group box hands on to its form, where the views of the controls
// that sent them are found.
inline bool IsForwardedToForm(UINT message) noexcept {
    switch (message) {
    case WM_COMMAND:
    case WM_DRAWITEM:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
        return true;
    default:
        return false;
    }
}

// Sent to a control's parent after the control was shown or hidden, so that a panel can
// lay out its aligned children again.
inline constexpr UINT kChildVisibilityChanged = WM_APP + 0x100;

class Control : public MessageTarget {
public:
    ~Control() override;

    int Id() const noexcept { return id_; }
    Form& OwnerForm() const noexcept { return *form_; }

    // Text(), SetText(), Visible() and Enabled() are the view's; showing, hiding and
    // disabling also look after the focus and the parent's layout.
    void SetVisible(bool visible);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }

    void SetEnabled(bool enabled);

    // The focus is on the control or on one of its children.
    bool HoldsFocus() const noexcept;
    void SetFocus() noexcept;
    // Shown with all its parents up to the form, and enabled: it can take the focus or a key.
    bool CanAct() const noexcept;

    // At 96 DPI; the control sits at their scaled place at its form's DPI.
    void SetBounds(const Bounds& bounds) noexcept;
    // In device pixels, for a parent that lays its children out itself; the control
    // goes back to its own bounds when the DPI changes.
    void PlaceInPixels(const Bounds& pixels) noexcept;
    // Takes its place and font at the form's new DPI.
    virtual void ApplyDpi();
    void SetFont(const FontSpec& font);
    COLORREF Color() const noexcept { return color_; }
    void SetColor(COLORREF color) noexcept;
    void SetFontColor(COLORREF color) noexcept;

    // What the form forwards to the control it belongs to.
    virtual void Notify(WORD /*code*/) {}
    virtual void DrawItem(const DRAWITEMSTRUCT& /*item*/) {}
    virtual HBRUSH PaintColors(HDC dc);

    // What the control is to the form's keyboard rule.
    virtual KeyRole Keys() const noexcept { return {}; }
    // Acts as if the user had pressed the control's mnemonic (Alt + underlined letter).
    virtual void Activate();

protected:
    // Our own controls paint everything themselves: no background erase, and WM_PAINT and
    // WM_PRINTCLIENT both draw through Paint.
    static bool IsPaintMessage(UINT message) noexcept {
        return message == WM_ERASEBKGND || message == WM_PAINT || message == WM_PRINTCLIENT;
    }
    LRESULT HandlePaintMessage(UINT message, WPARAM wParam);
    virtual void Paint(HDC /*dc*/) {}

    // A standard control (BUTTON, EDIT): a view, not bound to this object.
    void CreateStandard(Container& parent, const char* className, DWORD style, DWORD exStyle, int id,
                        const Bounds& bounds, const std::string& text);
    // One of our own control classes, bound to this object through the dispatch thunk.
    void CreateCustom(Container& parent, const char* className, DWORD style, DWORD exStyle, int id,
                      const Bounds& bounds, const std::string& text);
    void Invalidate() noexcept;
    // Gives the control the font that shows its present text (FontCache::ForText).
    void FitFontToText();
    // A length of the layout in device pixels at the form's DPI.
    int Scaled(int value) const noexcept;

    Form* form_ = nullptr;
    int id_ = 0;
    COLORREF color_ = 0;
    COLORREF fontColor_ = 0;

private:
    void Adopt(Container& parent, int id);

    Bounds bounds_;
    FontSpec font_;
};

}  // namespace ui
