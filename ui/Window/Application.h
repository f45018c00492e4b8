// The application object: COM for the thread, the hidden application window that holds
// the taskbar button, the forms, the message loop and the standard error box.
#pragma once

#include "ComApartment.h"
#include "Window/Form.h"
#include "Window/MessageTarget.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ui {

// Titled with the application title and showing the main icon; it owns the forms, so
// that they have no taskbar buttons of their own.
class ApplicationWindow : public WindowOwner {
public:
    // `icon`: a resource id of the program, shown through the window's class, or 0 for
    // the system's default icon.
    void Create(const std::string& title, int icon);
    // Shows the window, with no size: the taskbar button.
    void ShowButton() noexcept;

protected:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
};

class Application {
public:
    // `mainIcon`: the icon resource of the taskbar button, or 0 for the system's default.
    explicit Application(int mainIcon = 0);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The one application object of the program, or nullptr.
    static Application* Instance() noexcept;

    const std::string& Title() const noexcept { return title_; }
    HWND Handle() const noexcept { return window_.Handle(); }

    // Makes a form of type T (from `args`) and its window; `reference` points to it from
    // before the form's creation event on (as the forms' code expects) and is cleared again
    // when the form goes. The first form made is the main form. An error while making the
    // window goes to the standard error box, and `reference` is left empty.
    template <typename T, typename... Args>
    void CreateForm(T*& reference, Args&&... args) {
        auto form = std::make_unique<T>(std::forward<Args>(args)...);
        reference = form.get();
        if (!AddForm(std::move(form), [&reference] { reference = nullptr; })) reference = nullptr;
    }

    // As CreateForm, but made by Run right after the main form shows, for a form that
    // nothing uses before the user acts: the main window then appears that much sooner.
    // `reference` stays empty until then.
    template <typename T>
    void CreateFormAfterShow(T*& reference) {
        afterShow_.push_back([this, &reference] { CreateForm(reference); });
    }

    Form* MainForm() const noexcept { return mainForm_; }
    // Shows and paints the main form, then the taskbar button with the main icon, and
    // makes the forms waiting for the show.
    void ShowMainForm();
    // ShowMainForm, then the message loop until the main form closes.
    int Run();
    void Terminate() noexcept;

    // The standard error box, owned by the active form.
    void ShowException(const std::string& message) noexcept;
    // The form to activate when the application window gets the activation.
    Form* FormToActivate() const noexcept;

private:
    bool AddForm(std::unique_ptr<Form> form, std::function<void()> clearReference);

    Base::ComApartment com_;
    std::string title_;
    ApplicationWindow window_;
    std::vector<std::unique_ptr<Form>> forms_;
    std::vector<std::function<void()>> clearReferences_;
    std::vector<std::function<void()>> afterShow_;
    Form* mainForm_ = nullptr;
    EscapedExceptionReporter previousReporter_ = nullptr;
};

// Shows the exception being handled in the standard error box of the application (with
// the program's title when there is none). Call only inside a catch block; never raises.
// The application installs it as the reporter of exceptions escaping a window's handler.
void ReportCurrentException() noexcept;

}  // namespace ui
