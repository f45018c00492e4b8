// The common part of every control view.
#include "Control/Control.h"

#include "PlatformError.h"
#include "Window/Colors.h"
#include "Window/Form.h"
#include "Window/GdiHandles.h"

namespace ui {

Control::~Control() {
    if (form_) form_->Unregister(*this);
}

void Control::Adopt(Container& parent, int id) {
    form_ = &parent.ContainerForm();
    id_ = id;
    color_ = parent.ContainerColor();
    fontColor_ = kBlack;
    form_->Register(*this);
    SetFont(form_->Font());
}

void Control::CreateStandard(Container& parent, const char* className, DWORD style, DWORD exStyle, int id,
                             const Bounds& logical, const std::string& text) {
    bounds_ = logical;
    const Bounds bounds = ScaleBounds(logical, parent.ContainerForm().Dpi());
    HWND window = ::CreateWindowExA(exStyle, className, text.c_str(), style | WS_CHILD, bounds.left,
                                    bounds.top, bounds.width, bounds.height, parent.ContainerHandle(),
                                    reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                    ::GetModuleHandleA(nullptr), nullptr);
    if (!window) Base::RaiseLastError("CreateWindowExA");
    SetHandle(window);
    Adopt(parent, id);
}

void Control::CreateCustom(Container& parent, const char* className, DWORD style, DWORD exStyle, int id,
                           const Bounds& logical, const std::string& text) {
    bounds_ = logical;
    const Bounds bounds = ScaleBounds(logical, parent.ContainerForm().Dpi());
    CreateBoundWindow(className, exStyle, style | WS_CHILD, bounds.left, bounds.top, bounds.width,
                      bounds.height, parent.ContainerHandle(), reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                      text);
    Adopt(parent, id);
}

void Control::SetVisible(bool visible) {
    if (Visible() == visible) return;
    const bool hadFocus = !visible && form_ && HoldsFocus();
    ::ShowWindow(Handle(), visible ? SW_SHOWNA : SW_HIDE);
    if (hadFocus) form_->FocusLost();
    ::SendMessageA(::GetParent(Handle()), kChildVisibilityChanged, 0, reinterpret_cast<LPARAM>(Handle()));
}

void Control::SetEnabled(bool enabled) {
    if (Enabled() == enabled) return;
    const bool hadFocus = !enabled && form_ && HoldsFocus();
    ::EnableWindow(Handle(), enabled);
    // A disabled window loses the focus to nowhere; the form takes it so its keys still work.
    if (hadFocus) form_->FocusLost();
    Invalidate();
}

bool Control::HoldsFocus() const noexcept {
    HWND focus = ::GetFocus();
    return Handle() && focus && (focus == Handle() || ::IsChild(Handle(), focus));
}

void Control::SetFocus() noexcept { ::SetFocus(Handle()); }

bool Control::CanAct() const noexcept {
    if (!Handle() || !::IsWindowEnabled(Handle())) return false;
    // Shown up to its form; the form itself may still be on its way to the screen.
    HWND root = ::GetAncestor(Handle(), GA_ROOT);
    for (HWND window = Handle(); window && window != root; window = ::GetParent(window)) {
        if (!(::GetWindowLongPtrA(window, GWL_STYLE) & WS_VISIBLE)) return false;
    }
    return true;
}

void Control::SetBounds(const Bounds& bounds) noexcept {
    bounds_ = bounds;
    PlaceInPixels(ScaleBounds(bounds, form_->Dpi()));
}

void Control::PlaceInPixels(const Bounds& pixels) noexcept {
    ::SetWindowPos(Handle(), nullptr, pixels.left, pixels.top, pixels.width, pixels.height,
                   SWP_NOZORDER | SWP_NOACTIVATE);
}

void Control::ApplyDpi() {
    PlaceInPixels(ScaleBounds(bounds_, form_->Dpi()));
    SetFont(font_);
}

int Control::Scaled(int value) const noexcept { return form_ ? form_->Scaled(value) : value; }

void Control::SetFont(const FontSpec& font) {
    font_ = font;
    ::SendMessageA(Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(form_->Fonts().ForText(font, Text())), TRUE);
}

void Control::FitFontToText() {
    const HFONT font = form_->Fonts().ForText(font_, Text());
    if (reinterpret_cast<HFONT>(::SendMessageA(Handle(), WM_GETFONT, 0, 0)) != font) {
        ::SendMessageA(Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    }
}

void Control::SetColor(COLORREF color) noexcept {
    color_ = color;
    Invalidate();
}

void Control::SetFontColor(COLORREF color) noexcept {
    fontColor_ = color;
    Invalidate();
}

HBRUSH Control::PaintColors(HDC dc) {
    ::SetTextColor(dc, fontColor_);
    ::SetBkColor(dc, color_);
    return form_->Brushes().Get(color_);
}

void Control::Activate() { form_->PerformClick(*this); }

void Control::Invalidate() noexcept {
    if (Handle()) ::InvalidateRect(Handle(), nullptr, TRUE);
}

LRESULT Control::HandlePaintMessage(UINT message, WPARAM wParam) {
    if (message == WM_ERASEBKGND) return 1;
    if (message == WM_PAINT) {
        PaintScope paint(Handle());
        Paint(paint.Dc());
    } else {
        Paint(reinterpret_cast<HDC>(wParam));
    }
    return 0;
}

}  // namespace ui
