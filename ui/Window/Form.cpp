// Form windows: creation, showing, modal display, and routing of control notifications.
#include "Window/Form.h"

#include "PlatformError.h"
#include "StampHooks.h"
#include "Window/Application.h"
#include "Window/Dpi.h"
#include "Window/ModalResult.h"
#include "Window/WorkGuard.h"

#include <algorithm>

namespace ui {

namespace {

// The form's creation and show events run inside its window procedure, whose dispatch
// thunk hands an error escaping them to the standard error box like any other event's.
constexpr UINT kRunCreateEvent = WM_APP + 0x101;
constexpr UINT kRunShowEvent = WM_APP + 0x102;

// Disables the other enabled, visible top-level windows of the thread while a form is
// modal, and enables them again, also when the modal loop is left by an exception.
class OtherWindowsDisabled {
public:
    explicit OtherWindowsDisabled(HWND modal) : modal_(modal) {
        ::EnumThreadWindows(::GetCurrentThreadId(), &Collect, reinterpret_cast<LPARAM>(this));
        for (HWND window : disabled_) ::EnableWindow(window, FALSE);
    }
    ~OtherWindowsDisabled() {
        for (HWND window : disabled_) {
            if (::IsWindow(window)) ::EnableWindow(window, TRUE);
        }
    }
    OtherWindowsDisabled(const OtherWindowsDisabled&) = delete;
    OtherWindowsDisabled& operator=(const OtherWindowsDisabled&) = delete;

private:
    static BOOL CALLBACK Collect(HWND window, LPARAM self) {
        auto* me = reinterpret_cast<OtherWindowsDisabled*>(self);
        if (window != me->modal_ && ::IsWindowVisible(window) && ::IsWindowEnabled(window)) {
            // A callback of user32: nothing may unwind through it.
            try {
                me->disabled_.push_back(window);
            } catch (...) {
                return FALSE;
            }
        }
        return TRUE;
    }

    HWND modal_;
    std::vector<HWND> disabled_;
};

}  // namespace

Form::Form(FormOptions options) : options_(std::move(options)), dpi_(SystemDpi()) {
    MarkAsForm();
    fonts_.SetDpi(dpi_);
}

Form::~Form() { DestroyWindow(); }

namespace {

constexpr DWORD kFormStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;

DWORD FormExStyle(FormBorder border) noexcept { return border == FormBorder::ToolWindow ? WS_EX_TOOLWINDOW : 0; }

}  // namespace

void Form::PlaceCentred() noexcept {
    const RECT frame = FrameAround({0, 0, Scaled(options_.clientWidth), Scaled(options_.clientHeight)}, kFormStyle,
                                   FormExStyle(options_.border), dpi_);
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    ::SetWindowPos(Handle(), nullptr, (::GetSystemMetrics(SM_CXSCREEN) - width) / 2,
                   (::GetSystemMetrics(SM_CYSCREEN) - height) / 2, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

void Form::CreateHandle(HWND owner) {
    const Base::StampSpan stamp(Base::StampPoint::kFormCreate);
    CreateBoundWindow(options_.className, FormExStyle(options_.border), kFormStyle, 0, 0, 0, 0, owner, nullptr, "",
                      options_.icon != 0 ? &ClassIcons(options_.icon) : nullptr);
    // The monitor the window lands on decides its DPI, where Windows knows one per monitor.
    dpi_ = WindowDpi(Handle());
    fonts_.SetDpi(dpi_);
    // The class's icons are the system DPI's; on a monitor of another DPI it gets its own.
    iconId_ = options_.icon;
    if (iconId_ != 0 && dpi_ != SystemDpi()) SetIcon(iconId_);
    PlaceCentred();
    try {
        CreateControls();
    } catch (...) {
        DestroyWindow();
        throw;
    }
    ::SendMessageA(Handle(), kRunCreateEvent, 0, 0);
}

void Form::Show() {
    const Base::StampSpan stamp(Base::StampPoint::kFormShow);
    if (!Visible()) {
        ::SendMessageA(Handle(), kRunShowEvent, 0, 0);
        // The show activates the form, and its activation puts the focus on a control
        // within the same call: a screen reader that announces the window finds that
        // control. Activating it before the show as well cost a second round of trips to
        // the display server under Wine before anything showed.
        ::ShowWindow(Handle(), SW_SHOW);
    }
    ::SetForegroundWindow(Handle());
    ::SetActiveWindow(Handle());
    if (!FocusWithin(::GetFocus())) RestoreFocus();
}

void Form::Hide() noexcept {
    if (Visible()) ::ShowWindow(Handle(), SW_HIDE);
}

void Form::Close() {
    if (modal_) {
        modalResult_ = mrCancel;
        return;
    }
    if (Application* app = Application::Instance(); app && app->MainForm() == this) {
        app->Terminate();
        return;
    }
    Hide();
}

int Form::ShowModal() {
    if (!Handle()) throw Base::PlatformError("Cannot make an invisible window modal");
    if (Visible() || modal_) throw Base::PlatformError("Cannot make a visible window modal");
    HWND previous = ::GetActiveWindow();
    ::ReleaseCapture();
    modalResult_ = mrNone;
    modal_ = true;
    try {
        {
            OtherWindowsDisabled others(Handle());
            Show();
            MSG message;
            while (modalResult_ == mrNone) {
                const BOOL got = ::GetMessageA(&message, nullptr, 0, 0);
                if (got == 0) {
                    // The program is ending: leave the quit message for the main loop.
                    ::PostQuitMessage(static_cast<int>(message.wParam));
                    modalResult_ = mrCancel;
                } else if (got == -1) {
                    modalResult_ = mrCancel;
                } else {
                    ProcessMessage(message);
                }
            }
            // The others are enabled again before this one is hidden, so that the
            // activation returns to a window of ours.
        }
        modal_ = false;
        Hide();
    } catch (...) {
        modal_ = false;
        Hide();
        throw;
    }
    if (previous && ::IsWindow(previous)) ::SetActiveWindow(previous);
    return modalResult_;
}

void Form::SetModalResult(int result) noexcept {
    if (modal_) modalResult_ = result;
}

void Form::SetIcon(int resourceId) {
    iconId_ = resourceId;
    icons_ = WindowIcons::Load(::GetModuleHandleA(nullptr), resourceId, dpi_);
    icons_.ApplyTo(Handle());
}

void Form::ApplyDpi(int dpi, const RECT* suggested) {
    if (dpi <= 0) return;
    dpi_ = dpi;
    fonts_.SetDpi(dpi);
    // Children first, so that a panel that aligns them finds their new sizes.
    for (auto it = creationOrder_.rbegin(); it != creationOrder_.rend(); ++it) (*it)->ApplyDpi();
    if (iconId_ != 0) SetIcon(iconId_);
    if (suggested) {
        ::SetWindowPos(Handle(), nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                       suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
    } else {
        PlaceCentred();
    }
    ::InvalidateRect(Handle(), nullptr, TRUE);
}

void Form::Register(Control& control) {
    creationOrder_.push_back(&control);
}

void Form::Unregister(Control& control) noexcept {
    std::erase(creationOrder_, &control);
    std::erase(tabOrder_, &control);
}

Control* Form::ControlOf(HWND window) const noexcept {
    if (!window) return nullptr;
    // A form has a few dozen controls at most: a search in turn, no map.
    auto found = std::find_if(creationOrder_.begin(), creationOrder_.end(),
                              [window](const Control* control) { return control->Handle() == window; });
    return found == creationOrder_.end() ? nullptr : *found;
}

bool Form::FocusWithin(HWND window) const noexcept {
    return window && Handle() && (window == Handle() || ::IsChild(Handle(), window));
}

void Form::PerformClick(Control& control) {
    ::SendMessageA(Handle(), WM_COMMAND, MAKEWPARAM(control.Id(), BN_CLICKED),
                   reinterpret_cast<LPARAM>(control.Handle()));
}

Form* Form::Of(HWND window) noexcept {
    if (!window) return nullptr;
    MessageTarget* root = MessageTarget::Of(::GetAncestor(window, GA_ROOT));
    return root && root->IsForm() ? static_cast<Form*>(root) : nullptr;
}

LRESULT Form::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (LRESULT answer = 0; AnsweredDuringWork(message, wParam, answer)) return answer;
    switch (message) {
    case WM_ACTIVATE:
        if (LOWORD(wParam) == WA_INACTIVE) {
            if (HWND focus = ::GetFocus(); focus != Handle() && FocusWithin(focus)) lastFocus_ = focus;
        } else if (!HIWORD(wParam)) {
            // The control that had the focus when the form was left gets it back.
            RestoreFocus();
        }
        return 0;
    case WM_CLOSE:
        Close();
        return 0;
    case WM_ERASEBKGND: {
        RECT client;
        ::GetClientRect(Handle(), &client);
        ::FillRect(reinterpret_cast<HDC>(wParam), &client, brushes_.Get(options_.color));
        return 1;
    }
    case WM_COMMAND:
        if (Control* control = ControlOf(reinterpret_cast<HWND>(lParam))) control->Notify(HIWORD(wParam));
        return 0;
    case WM_DRAWITEM: {
        const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        if (Control* control = ControlOf(item->hwndItem)) {
            control->DrawItem(*item);
            return TRUE;
        }
        break;
    }
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
        if (Control* control = ControlOf(reinterpret_cast<HWND>(lParam))) {
            return reinterpret_cast<LRESULT>(control->PaintColors(reinterpret_cast<HDC>(wParam)));
        }
        break;
    case kChildVisibilityChanged:
        return 0;
    case WM_DPICHANGED:
        ApplyDpi(HIWORD(wParam), reinterpret_cast<const RECT*>(lParam));
        return 0;
    case kRunCreateEvent:
        DoCreate();
        return 0;
    case kRunShowEvent:
        DoShow();
        return 0;
    default:
        break;
    }
    return Default(message, wParam, lParam);
}

void ProcessMessage(MSG& message) {
    if (message.message >= WM_KEYFIRST && message.message <= WM_KEYLAST) {
        if (Form* form = Form::Of(message.hwnd)) {
            bool used = false;
            try {
                used = form->PreTranslateMessage(message);
            } catch (...) {
                ReportEscapedException();
                used = true;
            }
            if (used) return;
        }
    }
    ::TranslateMessage(&message);
    ::DispatchMessageA(&message);
}

}  // namespace ui
