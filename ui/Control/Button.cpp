// Clicking and drawing push buttons and bitmap buttons.
#include "Control/Button.h"

#include "Window/Colors.h"
#include "Window/Form.h"

namespace ui {

namespace {

// Distances of the layout, scaled with it: glyph to caption, frame to focus rectangle.
constexpr int kGlyphSpacing = 4;
constexpr int kFocusInset = 4;
// Lines and offsets of one pixel stay one pixel at every scale, as the system's own push
// buttons draw them at 200 % (their 3D edges, which DrawFrameControl draws here too, the
// default button's frame, the pressed caption's shift and the disabled text's light copy):
// scaled, they would look heavier than the edges beside them.
constexpr int kPixel = 1;

}  // namespace

void Button::Create(Container& parent, int id, const Bounds& bounds, const std::string& caption) {
    CreateStandard(parent, "BUTTON", WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW, 0, id, bounds, caption);
}

void Button::Create(Container& parent, const BitBtnSpec& spec, HMODULE module) {
    Create(parent, spec.id, spec.bounds, spec.caption);
    SetGlyph(Glyph::Load(module, spec.glyph));
    SetDefault(spec.role == ButtonRole::Default);
    SetCancel(spec.role == ButtonRole::Cancel);
    SetModalResult(spec.modalResult);
}

void Button::SetGlyph(Glyph glyph) {
    glyph_ = std::move(glyph);
    Invalidate();
}

void Button::Notify(WORD code) {
    // An owner-drawn button reports a quick second click as a double click; it is a click.
    if (code != BN_CLICKED && code != BN_DOUBLECLICKED) return;
    if (!CanAct()) return;
    if (modalResult_ != 0) form_->SetModalResult(modalResult_);
    if (OnClick) OnClick();
}

bool Button::ShowsDefaultFrame(const DRAWITEMSTRUCT& item) const noexcept {
    if (item.itemState & ODS_DISABLED) return false;
    if (item.itemState & ODS_FOCUS) return true;
    return form_->ShowsAsDefault(*this);
}

void Button::DrawItem(const DRAWITEMSTRUCT& item) {
    if (item.itemAction & ODA_FOCUS) form_->RepaintDefaultButtons();
    HDC dc = item.hDC;
    RECT r = item.rcItem;
    const bool pressed = (item.itemState & ODS_SELECTED) != 0;
    const bool enabled = (item.itemState & ODS_DISABLED) == 0;
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE);

    // The area around the frame belongs to the parent.
    ::FillRect(dc, &r, form_->Brushes().Get(color_));
    if (ShowsDefaultFrame(item)) {
        ::FrameRect(dc, &r, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
        ::InflateRect(&r, -kPixel, -kPixel);
    }
    ::DrawFrameControl(dc, &r, DFC_BUTTON, DFCS_BUTTONPUSH | (pressed ? DFCS_PUSHED : 0));

    const std::string caption = Text();
    SelectScope font(dc, reinterpret_cast<HFONT>(::SendMessageA(Handle(), WM_GETFONT, 0, 0)));
    RECT textSize{0, 0, 0, 0};
    ::DrawTextA(dc, caption.c_str(), static_cast<int>(caption.size()), &textSize, DT_SINGLELINE | DT_CALCRECT);
    const int textWidth = caption.empty() ? 0 : textSize.right - textSize.left;
    const int textHeight = textSize.bottom - textSize.top;
    const int glyphWidth = Scaled(glyph_.Width());
    const int spacing = (glyphWidth > 0 && textWidth > 0) ? Scaled(kGlyphSpacing) : 0;
    const int shift = pressed ? kPixel : 0;
    int x = item.rcItem.left + (item.rcItem.right - item.rcItem.left - glyphWidth - spacing - textWidth) / 2 + shift;
    const int middle = (item.rcItem.top + item.rcItem.bottom) / 2 + shift;

    if (glyphWidth > 0) {
        glyph_.Draw(dc, x, middle - Scaled(glyph_.Height()) / 2, enabled, face, OwnerForm().Dpi());
        x += glyphWidth + spacing;
    }
    if (textWidth > 0) {
        RECT text{x, middle - textHeight / 2, x + textWidth, middle - textHeight / 2 + textHeight};
        ::SetBkMode(dc, TRANSPARENT);
        if (enabled) {
            ::SetTextColor(dc, fontColor_);
            ::DrawTextA(dc, caption.c_str(), static_cast<int>(caption.size()), &text, DT_SINGLELINE | DT_NOCLIP);
        } else {
            // Disabled text is embossed: a light copy below right, the grey one on top.
            RECT light = text;
            ::OffsetRect(&light, kPixel, kPixel);
            ::SetTextColor(dc, ::GetSysColor(COLOR_BTNHIGHLIGHT));
            ::DrawTextA(dc, caption.c_str(), static_cast<int>(caption.size()), &light, DT_SINGLELINE | DT_NOCLIP);
            ::SetTextColor(dc, ::GetSysColor(COLOR_BTNSHADOW));
            ::DrawTextA(dc, caption.c_str(), static_cast<int>(caption.size()), &text, DT_SINGLELINE | DT_NOCLIP);
        }
    }
    if ((item.itemState & ODS_FOCUS) && !(item.itemState & ODS_NOFOCUSRECT)) {
        RECT focus = item.rcItem;
        ::InflateRect(&focus, -Scaled(kFocusInset), -Scaled(kFocusInset));
        ::DrawFocusRect(dc, &focus);
    }
}

}  // namespace ui
