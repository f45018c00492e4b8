// Drawing the gauge and answering as a progress bar, to programs and to assistive tools.
#include "Control/Gauge.h"

#include "Control/AccessibilityLibrary.h"
#include "Control/GaugeAccessible.h"
#include "Window/Form.h"

#include <commctrl.h>

namespace ui {

Gauge::~Gauge() { model_.SetListener(nullptr); }

void Gauge::Create(Container& parent, int id, const Bounds& bounds) {
    CreateCustom(parent, kClassName, 0, 0, id, bounds, model_.Text());
    shownPercent_ = model_.Percent();
    model_.SetListener([this] { ModelChanged(); });
}

// The bar's width and the text follow from the percentage alone, so a step that keeps it
// changes no pixel: nothing is drawn and nothing announced. The install pumps no
// messages, so the new percentage is drawn at once.
void Gauge::ModelChanged() noexcept {
    if (!Handle() || model_.Percent() == shownPercent_) return;
    shownPercent_ = model_.Percent();
    ::SetWindowTextA(Handle(), model_.Text().c_str());
    ::RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    ::NotifyWinEvent(EVENT_OBJECT_VALUECHANGE, Handle(), OBJID_CLIENT, CHILDID_SELF);
}

// Only a tool's question loads the library. The object id is a 32-bit value even where
// lParam is wider.
LRESULT Gauge::AnswerGetObject(WPARAM flags, LPARAM objectId) noexcept {
    if (static_cast<DWORD>(objectId) != static_cast<DWORD>(OBJID_CLIENT)) return 0;
    const AccessibilityLibrary* library = LoadAccessibilityLibrary();
    if (!library) return 0;
    const auto object = MakeGaugeAccessible(*library, Handle(), label_);
    if (!object) return 0;
    // A failure is a negative error code, which leaves the default answer too.
    const LRESULT answer = library->lresultFromObject(__uuidof(IAccessible), flags, object.Get());
    return answer > 0 ? answer : 0;
}

void Gauge::PaintTo(HDC dc, int width, int height) {
    if (width <= 0 || height <= 0) return;
    UniqueMemoryDc canvas(::CreateCompatibleDC(dc));
    UniqueBitmap canvasBitmap(::CreateCompatibleBitmap(dc, width, height));
    if (!canvas || !canvasBitmap) return;
    SelectScope canvasSelected(canvas.Get(), canvasBitmap.Get());

    RECT all{0, 0, width, height};
    ::FillRect(canvas.Get(), &all, ::GetSysColorBrush(COLOR_BTNFACE));
    RECT bar{0, 0, static_cast<int>(static_cast<long long>(width) * model_.Percent() / 100), height};
    if (bar.right > 0) ::FillRect(canvas.Get(), &bar, ::GetSysColorBrush(COLOR_ACTIVECAPTION));

    // The text as a one-bit mask, then XOR-ed onto the picture: each text pixel becomes
    // the inverse of what lies beneath it, bar or background.
    UniqueMemoryDc mask(::CreateCompatibleDC(dc));
    UniqueBitmap maskBitmap(::CreateBitmap(width, height, 1, 1, nullptr));
    if (mask && maskBitmap) {
        SelectScope maskSelected(mask.Get(), maskBitmap.Get());
        ::PatBlt(mask.Get(), 0, 0, width, height, BLACKNESS);
        SelectScope font(mask.Get(), OwnerForm().Fonts().Get(FontSpec{kMsSansSerif, 11, true}));
        ::SetBkMode(mask.Get(), TRANSPARENT);
        ::SetTextColor(mask.Get(), RGB(255, 255, 255));
        const std::string text = model_.Text();
        ::DrawTextA(mask.Get(), text.c_str(), static_cast<int>(text.size()), &all,
                    DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        ::SetTextColor(canvas.Get(), RGB(0, 0, 0));
        ::SetBkColor(canvas.Get(), RGB(255, 255, 255));
        ::BitBlt(canvas.Get(), 0, 0, width, height, mask.Get(), 0, 0, SRCINVERT);
    }
    ::BitBlt(dc, 0, 0, width, height, canvas.Get(), 0, 0, SRCCOPY);
}

void Gauge::Paint(HDC dc) {
    RECT r;
    ::GetClientRect(Handle(), &r);
    PaintTo(dc, r.right, r.bottom);
}

LRESULT Gauge::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (IsPaintMessage(message)) return HandlePaintMessage(message, wParam);
    switch (message) {
    case PBM_GETPOS:
        return model_.Position();
    case PBM_GETRANGE:
        if (auto* range = reinterpret_cast<PBRANGE*>(lParam)) {
            range->iLow = model_.Min();
            range->iHigh = model_.Max();
        }
        return wParam ? model_.Min() : model_.Max();
    case WM_GETOBJECT:
        if (const LRESULT answer = AnswerGetObject(wParam, lParam)) return answer;
        return Default(message, wParam, lParam);
    case WM_SIZE:
        // The bar's width and the text's place follow the width: all of it is drawn anew.
        Invalidate();
        return 0;
    case PBM_SETPOS: {
        const int previous = model_.Position();
        model_.SetPosition(static_cast<int>(wParam));
        return previous;
    }
    default:
        return Default(message, wParam, lParam);
    }
}

}  // namespace ui
