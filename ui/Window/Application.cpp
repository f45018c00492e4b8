// The application object, its window and the standard error box.
#include "Window/Application.h"

#include "Imaging/Icons.h"
#include "MessageBoxes/ErrorBox.h"
#include "PlatformError.h"
#include "StampHooks.h"
#include "Window/AppTitle.h"
#include "Window/WorkGuard.h"

#include <utility>

namespace ui {

namespace {

Application* instance = nullptr;

}  // namespace

void ApplicationWindow::Create(const std::string& title, int icon) {
    // No size, so that nothing of it shows but its taskbar button.
    const int x = ::GetSystemMetrics(SM_CXSCREEN) / 2;
    const int y = ::GetSystemMetrics(SM_CYSCREEN) / 2;
    CreateBoundWindow("TApplication", 0, WS_POPUP | WS_CAPTION | WS_CLIPSIBLINGS | WS_SYSMENU | WS_MINIMIZEBOX, x,
                      y, 0, 0, nullptr, nullptr, title, icon != 0 ? &ClassIcons(icon) : nullptr);
}

void ApplicationWindow::ShowButton() noexcept {
    if (Handle()) ::ShowWindow(Handle(), SW_SHOWNOACTIVATE);
}

LRESULT ApplicationWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (LRESULT answer = 0; AnsweredDuringWork(message, wParam, answer)) return answer;
    Application* app = Application::Instance();
    switch (message) {
    case WM_ACTIVATE:
        // Clicking the taskbar button activates this window: hand on to the form in use.
        if (LOWORD(wParam) != WA_INACTIVE && !HIWORD(wParam) && app) {
            if (Form* form = app->FormToActivate()) ::SetActiveWindow(form->Handle());
            return 0;
        }
        break;
    case WM_SETFOCUS:
        if (app) {
            if (Form* form = app->FormToActivate()) ::SetFocus(form->Handle());
        }
        return 0;
    case WM_CLOSE:
        if (app && app->MainForm()) {
            app->MainForm()->Close();
            return 0;
        }
        break;
    case WM_ERASEBKGND:
        return 1;
    default:
        break;
    }
    return Default(message, wParam, lParam);
}

Application::Application(int mainIcon) {
    const Base::StampSpan stamp(Base::StampPoint::kApplication);
    instance = this;
    previousReporter_ = SetEscapedExceptionReporter(&ReportCurrentException);
    try {
        title_ = ApplicationTitle(ExePath());
        window_.Create(title_, mainIcon);
    } catch (...) {
        SetEscapedExceptionReporter(previousReporter_);
        instance = nullptr;
        throw;
    }
}

Application::~Application() {
    // Windows go while every form object is still alive, the last made first.
    for (auto it = forms_.rbegin(); it != forms_.rend(); ++it) (*it)->DestroyWindow();
    for (auto& clear : clearReferences_) clear();
    forms_.clear();
    SetEscapedExceptionReporter(previousReporter_);
    instance = nullptr;
}

Application* Application::Instance() noexcept { return instance; }

bool Application::AddForm(std::unique_ptr<Form> form, std::function<void()> clearReference) {
    try {
        form->CreateHandle(window_.Handle());
    } catch (...) {
        ReportCurrentException();
        return false;
    }
    if (!mainForm_) mainForm_ = form.get();
    forms_.push_back(std::move(form));
    clearReferences_.push_back(std::move(clearReference));
    return true;
}

void Application::ShowMainForm() {
    if (!mainForm_) return;
    mainForm_->Show();
    // Painted at once, window and controls, so that neither the taskbar button nor making
    // the dialogs holds up the first picture; it sends the paint messages only, no input.
    ::RedrawWindow(mainForm_->Handle(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    // Then the taskbar button (the application window, the main form's owner): each show
    // is a trip to the display server under Wine, and the main window's goes first.
    window_.ShowButton();
    // Before the loop, so that no click or key can reach a form that is not made yet.
    for (auto& create : std::exchange(afterShow_, {})) create();
}

int Application::Run() {
    if (!mainForm_) return 0;
    ShowMainForm();
    MSG message{};
    while (::GetMessageA(&message, nullptr, 0, 0) > 0) ProcessMessage(message);
    return static_cast<int>(message.wParam);
}

void Application::Terminate() noexcept { ::PostQuitMessage(0); }

Form* Application::FormToActivate() const noexcept {
    // The modal form is the one enabled while the others are not.
    for (auto it = forms_.rbegin(); it != forms_.rend(); ++it) {
        if ((*it)->Visible() && ::IsWindowEnabled((*it)->Handle())) return it->get();
    }
    return nullptr;
}

void Application::ShowException(const std::string& message) noexcept {
    HWND owner = ::GetActiveWindow();
    if (!Form::Of(owner)) owner = window_.Handle();
    ShowErrorBox(owner, title_, message);
}

void ReportCurrentException() noexcept {
    std::string message;
    try {
        message = MessageOf(std::current_exception());
    } catch (...) {
        message = "Out of memory";
    }
    if (Application* app = Application::Instance()) {
        app->ShowException(message);
        return;
    }
    try {
        ShowErrorBox(::GetActiveWindow(), ApplicationTitle(ExePath()), message);
    } catch (...) {
        ShowErrorBox(::GetActiveWindow(), "Error", message);
    }
}

}  // namespace ui
