// The message dialog form, laid out around its text as it draws at the window's DPI.
#include "MessageBoxes/MessageDialog.h"

#include "AnsiText.h"
#include "Control/Button.h"
#include "Control/Label.h"
#include "Window/Application.h"
#include "Window/Form.h"
#include "Window/GdiHandles.h"
#include "Window/ModalResult.h"

#include <algorithm>
#include <array>
#include <vector>

namespace ui {

namespace {

constexpr int kMargin = 12;
constexpr int kIconSize = 32;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 25;
constexpr int kButtonGap = 8;
constexpr int kMaxTextWidth = 420;

const FontSpec kDialogFont{kMsSansSerif, 11};

struct ButtonSpec {
    const char* caption;
    int result;
    bool isDefault;
    bool isCancel;
};

std::vector<ButtonSpec> ButtonsOf(DialogButtons buttons) {
    if (buttons == DialogButtons::YesNo) return {{"&Yes", mrYes, true, false}, {"&No", mrNo, false, true}};
    return {{"OK", mrOk, true, true}};
}

// Device pixels at `dpi` back to the layout's, rounded up, so that the scaled box is never
// narrower than the text.
int Unscale(int pixels, int dpi) noexcept { return (pixels * kDefaultDpi + dpi - 1) / dpi; }

// The size the text takes in the dialog's font at `dpi`, line breaks (CR or LF)
// included, in pixels of the layout (96 DPI).
SIZE MeasureText(const std::string& text, int dpi) {
    FontCache fonts;
    fonts.SetDpi(dpi);
    const HFONT font = fonts.ForText(kDialogFont, text);
    UniqueScreenDc dc(::GetDC(nullptr));
    SelectScope selected(dc.Get(), font);
    RECT bounds{0, 0, Scale(kMaxTextWidth, dpi), 0};
    // Measured as the label draws it: in UTF-16, whatever code page GDI would read.
    const std::wstring wide = Base::Widen(text);
    ::DrawTextW(dc.Get(), wide.c_str(), static_cast<int>(wide.size()), &bounds, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    return {Unscale(bounds.right - bounds.left, dpi), Unscale(bounds.bottom - bounds.top, dpi)};
}

// Where everything goes, in pixels of the layout, for a text measured at one DPI.
struct Layout {
    Bounds text;
    std::vector<Bounds> buttons;
    int clientWidth;
    int clientHeight;
};

Layout LayOut(const std::string& text, std::size_t buttonCount, int dpi) {
    Layout layout{};
    const SIZE size = MeasureText(text, dpi);
    const int count = static_cast<int>(buttonCount);
    const int buttonsWidth = count * kButtonWidth + (count - 1) * kButtonGap;
    const int contentWidth = std::max<int>(kIconSize + kMargin + size.cx, buttonsWidth);
    layout.clientWidth = contentWidth + 2 * kMargin;
    layout.clientHeight = kMargin + std::max<int>(kIconSize, size.cy) + kMargin + kButtonHeight + kMargin;
    const int textTop = kMargin + std::max<int>(0, (kIconSize - size.cy) / 2);
    layout.text = {2 * kMargin + kIconSize, textTop, size.cx, size.cy};
    int left = (layout.clientWidth - buttonsWidth) / 2;
    const int top = layout.clientHeight - kMargin - kButtonHeight;
    for (int i = 0; i < count; ++i) {
        layout.buttons.push_back({left, top, kButtonWidth, kButtonHeight});
        left += kButtonWidth + kButtonGap;
    }
    return layout;
}

// The dialog's icon: a static control showing one of the system's icons.
class IconView : public Control {
public:
    void Create(Container& parent, int id, const Bounds& bounds, LPCSTR systemIcon) {
        CreateStandard(parent, "STATIC", WS_VISIBLE | SS_ICON, 0, id, bounds, "");
        systemIcon_ = systemIcon;
        ApplyDpi();
    }
    // The icon at the scaled size; the control sizes itself to it, so it is placed after.
    void ApplyDpi() override {
        const int size = Scaled(kIconSize);
        ::SendMessageA(Handle(), STM_SETICON,
                       reinterpret_cast<WPARAM>(::LoadImageA(nullptr, systemIcon_, IMAGE_ICON, size, size, LR_SHARED)), 0);
        Control::ApplyDpi();
    }
    KeyRole Keys() const noexcept override { return {.tabStop = false}; }

private:
    LPCSTR systemIcon_ = nullptr;
};

class TMessageForm : public Form {
public:
    TMessageForm(std::string text, DialogType type, DialogButtons buttons)
        : Form({"TMessageForm", FormBorder::Single, 0, 0, ::GetSysColor(COLOR_BTNFACE), kDialogFont}),
          text_(std::move(text)),
          type_(type),
          specs_(ButtonsOf(buttons)) {}

protected:
    void CreateControls() override {
        SetText(type_ == DialogType::Error ? "Error" : "Confirm");
        icon_.Create(*this, 1, {kMargin, kMargin, kIconSize, kIconSize}, type_ == DialogType::Error ? IDI_HAND : IDI_QUESTION);
        // The message often holds a folder name, and "&" is a legal character in one.
        label_.Create(*this, 2, {}, text_, Ampersands::Literal);
        std::vector<Control*> order;
        for (std::size_t i = 0; i < specs_.size(); ++i) {
            Button& button = buttons_[i];
            button.Create(*this, 10 + static_cast<int>(i), {}, specs_[i].caption);
            button.SetDefault(specs_[i].isDefault);
            button.SetCancel(specs_[i].isCancel);
            button.SetModalResult(specs_[i].result);
            order.push_back(&button);
        }
        SetTabOrder(order);
        // Only the window knows its monitor's DPI, so the text is measured now, not when
        // the form was made.
        FitToText(Dpi(), nullptr);
    }

    // On a monitor of another scale the text is measured again: fonts do not scale in
    // proportion, so the old box scaled could cut a line or leave a gap.
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message != WM_DPICHANGED) return Form::HandleMessage(message, wParam, lParam);
        FitToText(HIWORD(wParam), reinterpret_cast<const RECT*>(lParam));
        return 0;
    }

private:
    // Lays the box out around the text as it draws at `dpi`; centred, or at the top left
    // corner of `suggested`.
    void FitToText(int dpi, const RECT* suggested) {
        const Layout layout = LayOut(text_, specs_.size(), dpi);
        SetClientSize(layout.clientWidth, layout.clientHeight);
        label_.SetBounds(layout.text);
        for (std::size_t i = 0; i < specs_.size(); ++i) buttons_[i].SetBounds(layout.buttons[i]);
        if (!suggested) {
            ApplyDpi(dpi, nullptr);
            return;
        }
        RECT placed = FrameAround({0, 0, Scale(layout.clientWidth, dpi), Scale(layout.clientHeight, dpi)},
                                  static_cast<DWORD>(::GetWindowLongPtrA(Handle(), GWL_STYLE)),
                                  static_cast<DWORD>(::GetWindowLongPtrA(Handle(), GWL_EXSTYLE)), dpi);
        ::OffsetRect(&placed, suggested->left - placed.left, suggested->top - placed.top);
        ApplyDpi(dpi, &placed);
    }

    std::string text_;
    DialogType type_;
    std::vector<ButtonSpec> specs_;
    IconView icon_;
    Label label_;
    std::array<Button, 2> buttons_;
};

}  // namespace

int MessageDlg(const std::string& text, DialogType type, DialogButtons buttons) {
    TMessageForm form(text, type, buttons);
    Application* app = Application::Instance();
    form.CreateHandle(app ? app->Handle() : nullptr);
    return form.ShowModal();
}

}  // namespace ui
