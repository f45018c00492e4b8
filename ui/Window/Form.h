// A form: one top-level window with its controls. Forms are created hidden, stay until
// the program ends, open centred on the screen with the exact client size asked for
// (scaled, with every control and font, to the display's DPI), and can be shown
// modally with a modal result.
#pragma once

#include "Control/Control.h"
#include "Imaging/Icons.h"
#include "Window/GdiCache.h"
#include "Window/MessageTarget.h"

#include <string>
#include <vector>

namespace ui {

enum class FormBorder {
    Single,      // fixed single border, close box only
    ToolWindow,  // tool-window border with close box
};

struct FormOptions {
    const char* className;
    FormBorder border = FormBorder::Single;
    int clientWidth = 0;   // at 96 DPI, as all sizes of a layout
    int clientHeight = 0;
    COLORREF color = 0;
    FontSpec font;
    int icon = 0;  // the program's icon resource that the window shows (its class's), 0 for none of its own
};

class Form : public WindowOwner, public Container {
public:
    explicit Form(FormOptions options);
    ~Form() override;

    // Creates the window hidden, owned by `owner`, then its controls, then runs the
    // form's creation event; an error in that event goes to the standard error box and
    // the form is still created. Raises PlatformError when the window cannot be made.
    void CreateHandle(HWND owner);

    // Text() is the caption; Visible() the view's.
    void Show();
    void Hide() noexcept;
    // Closes like the close box: ends a modal showing with mrCancel, ends the program for
    // the main form, hides any other form.
    void Close();
    // Disables the other windows of the program, shows the form and runs messages until
    // a modal result is set; then hides it again. Answers the modal result.
    int ShowModal();
    // Ends a modal showing when not mrNone; ignored by a form that is not modal.
    void SetModalResult(int result) noexcept;

    // Icon `resourceId` of the program as the window's icon, instead of the owner's.
    void SetIcon(int resourceId);

    // Container.
    HWND ContainerHandle() const noexcept override { return Handle(); }
    COLORREF ContainerColor() const noexcept override { return options_.color; }
    Form& ContainerForm() noexcept override { return *this; }

    int Dpi() const noexcept { return dpi_; }
    int Scaled(int value) const noexcept { return Scale(value, dpi_); }
    // Lays the form out again at `dpi`: client size, every control's place and font, the
    // icons; then takes `suggested` (a window rectangle) when given.
    void ApplyDpi(int dpi, const RECT* suggested);

    const FontSpec& Font() const noexcept { return options_.font; }
    FontCache& Fonts() noexcept { return fonts_; }
    BrushCache& Brushes() noexcept { return brushes_; }

    // Controls announce themselves here, so that notifications reach them.
    void Register(Control& control);
    void Unregister(Control& control) noexcept;
    Control* ControlOf(HWND window) const noexcept;
    // The order in which Tab moves the focus; the first that can act gets it first.
    void SetTabOrder(std::vector<Control*> order) { tabOrder_ = std::move(order); }

    // The keyboard rule of the form (DialogKeys.cpp): Tab, Enter, Esc, arrows between
    // radio buttons, Alt mnemonics; true when the message was used.
    bool PreTranslateMessage(const MSG& message);
    bool FocusWithin(HWND window) const noexcept;
    // The focused control was hidden or disabled: the form itself keeps the keys.
    void FocusLost() noexcept;
    // Repaints the default buttons, whose look follows where the focus is.
    void RepaintDefaultButtons() noexcept;
    // A default button shows as such unless another push button has the focus.
    bool ShowsAsDefault(const Control& button) const noexcept;

    // Runs the control's click as its notification would, through the form's guarded
    // window procedure.
    void PerformClick(Control& control);

    // The form behind a window of the program (itself or any of its children), or nullptr.
    static Form* Of(HWND window) noexcept;

protected:
    // For forms that size themselves to their content: taken when the form is placed, at
    // CreateHandle or by ApplyDpi.
    void SetClientSize(int width, int height) noexcept {
        options_.clientWidth = width;
        options_.clientHeight = height;
    }
    virtual void CreateControls() = 0;
    virtual void DoCreate() {}
    virtual void DoShow() {}
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void PlaceCentred() noexcept;
    // The keyboard rule, in DialogKeys.cpp.
    void FocusFirst() noexcept;
    void RestoreFocus() noexcept;
    void MoveFocus(bool forward) noexcept;
    bool PressEnter();
    bool PressEscape();
    bool MoveBetweenRadioButtons(Control& focused, bool forward);
    bool PressMnemonic(char key);

    FormOptions options_;
    int dpi_;
    int iconId_ = 0;
    // The window goes in the destructor's body, so these outlive every control window.
    FontCache fonts_;
    BrushCache brushes_;
    WindowIcons icons_;
    std::vector<Control*> creationOrder_;
    std::vector<Control*> tabOrder_;
    HWND lastFocus_ = nullptr;
    bool modal_ = false;
    int modalResult_ = 0;
};

// Gets one message to its window, applying the keyboard rules of our forms first.
void ProcessMessage(MSG& message);

}  // namespace ui
