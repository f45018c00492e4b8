// The message dialog form, laid out around its text.
#include "MessageDialog.h"

#include "AnsiText.h"
#include "Application.h"
#include "Button.h"
#include "Form.h"
#include "GdiHandles.h"
#include "Label.h"
#include "ModalResult.h"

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
    const std::wstring wide = MyTools::Widen(text);
    ::DrawTextW(dc.Get(), wide.c_str(), static_cast<int>(wide.size()), &bounds, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    return {Unscale(bounds.right - bounds.left, dpi), Unscale(bounds.bottom - bounds.top, dpi)};
}

struct Layout {
    SIZE text;
    int buttonsWidth;
    int clientWidth;
    int clientHeight;
};

Layout LayOut(const std::string& text, std::size_t buttonCount, int dpi) {
    Layout layout{};
    layout.text = MeasureText(text, dpi);
    const int count = static_cast<int>(buttonCount);
    layout.buttonsWidth = count * kButtonWidth + (count - 1) * kButtonGap;
    const int contentWidth = std::max<int>(kIconSize + kMargin + layout.text.cx, layout.buttonsWidth);
    layout.clientWidth = contentWidth + 2 * kMargin;
    layout.clientHeight = kMargin + std::max<int>(kIconSize, layout.text.cy) + kMargin + kButtonHeight + kMargin;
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
    bool IsTabStop() const noexcept override { return false; }

private:
    LPCSTR systemIcon_ = nullptr;
};

class TMessageForm : public Form {
public:
    TMessageForm(std::string text, DialogType type, DialogButtons buttons)
        : Form({"TMessageForm", FormBorder::Single, 0, 0, ::GetSysColor(COLOR_BTNFACE), kDialogFont}),
          text_(std::move(text)),
          type_(type),
          specs_(ButtonsOf(buttons)),
          layout_(LayOut(text_, specs_.size(), Dpi())) {
        SetClientSize(layout_.clientWidth, layout_.clientHeight);
    }

protected:
    void CreateControls() override {
        SetText(type_ == DialogType::Error ? "Error" : "Confirm");
        icon_.Create(*this, 1, {kMargin, kMargin, kIconSize, kIconSize}, type_ == DialogType::Error ? IDI_HAND : IDI_QUESTION);

        const int textTop = kMargin + std::max<int>(0, (kIconSize - layout_.text.cy) / 2);
        // The message often holds a folder name, and "&" is a legal character in one.
        label_.Create(*this, 2, {2 * kMargin + kIconSize, textTop, layout_.text.cx, layout_.text.cy}, text_,
                      Ampersands::Literal);

        std::vector<Control*> order;
        int left = (layout_.clientWidth - layout_.buttonsWidth) / 2;
        const int top = layout_.clientHeight - kMargin - kButtonHeight;
        for (std::size_t i = 0; i < specs_.size(); ++i) {
            Button& button = buttons_[i];
            button.Create(*this, 10 + static_cast<int>(i), {left, top, kButtonWidth, kButtonHeight}, specs_[i].caption);
            button.SetDefault(specs_[i].isDefault);
            button.SetCancel(specs_[i].isCancel);
            button.SetModalResult(specs_[i].result);
            order.push_back(&button);
            left += kButtonWidth + kButtonGap;
        }
        SetTabOrder(order);
    }

private:
    std::string text_;
    DialogType type_;
    std::vector<ButtonSpec> specs_;
    Layout layout_;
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
