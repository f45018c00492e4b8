// Reading a message box through its child controls.
#include "MessageBoxes.h"

#include "RemoteWindow.h"

namespace UiDriver {

namespace {

std::vector<HWND> VisibleChildren(HWND box) {
    std::vector<HWND> children;
    for (HWND child = ::GetWindow(box, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
        if (IsShown(child)) children.push_back(child);
    return children;
}

}  // namespace

MessageBoxView ReadMessageBox(HWND box) {
    MessageBoxView view;
    for (HWND child : VisibleChildren(box)) {
        const std::string kind = ClassName(child);
        if (_stricmp(kind.c_str(), "Button") == 0) {
            view.buttons.push_back(Text(child));
        } else if (_stricmp(kind.c_str(), "Static") == 0) {
            if ((Style(child) & SS_TYPEMASK) == SS_ICON) {
                view.icon = child;
            } else if (std::string text = Text(child); !text.empty()) {
                if (!view.text.empty()) view.text += '\n';
                view.text += text;
            }
        }
    }
    return view;
}

void Answer(HWND box, const std::string& caption) {
    for (HWND child : VisibleChildren(box))
        if (_stricmp(ClassName(child).c_str(), "Button") == 0 && Text(child) == caption) {
            Click(child);
            return;
        }
    throw DriverError("the message box has no button " + caption);
}

}  // namespace UiDriver
