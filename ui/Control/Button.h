// Push buttons and bitmap buttons (a push button with a glyph left of its caption).
// Both are owner-drawn BUTTON windows, so that they look alike and the default button
// can show its frame; the window text stays the caption.
#pragma once

#include "Control/Control.h"
#include "Imaging/Glyph.h"

#include <functional>

namespace ui {

// What Enter and Esc do with a button: press the form's default or its cancel button.
enum class ButtonRole { Plain, Default, Cancel };

// A bitmap button as a form's table of buttons describes it.
struct BitBtnSpec {
    int id;
    Bounds bounds;
    const char* caption;
    int glyph;  // the bitmap resource of its glyph
    ButtonRole role = ButtonRole::Plain;
    int modalResult = 0;  // mrNone: the click leaves the form's result alone
};

class Button : public Control {
public:
    void Create(Container& parent, int id, const Bounds& bounds, const std::string& caption);
    // Made from a table row, its glyph loaded from `module`.
    void Create(Container& parent, const BitBtnSpec& spec, HMODULE module);

    // Enter presses the default button, Esc the cancel button (when visible and enabled).
    void SetDefault(bool isDefault) noexcept { default_ = isDefault; }
    void SetCancel(bool isCancel) noexcept { cancel_ = isCancel; }
    // Set on the form before the click handler runs; ends a modal showing.
    void SetModalResult(int result) noexcept { modalResult_ = result; }
    void SetGlyph(Glyph glyph);

    std::function<void()> OnClick;

    void Notify(WORD code) override;
    void DrawItem(const DRAWITEMSTRUCT& item) override;
    KeyRole Keys() const noexcept override {
        return {.kind = KeyRole::Kind::PushButton, .isDefault = default_, .isCancel = cancel_, .takesMnemonic = true};
    }

private:
    bool ShowsDefaultFrame(const DRAWITEMSTRUCT& item) const noexcept;

    Glyph glyph_;
    bool default_ = false;
    bool cancel_ = false;
    int modalResult_ = 0;
};

// The name the forms use for a button with a glyph.
using BitBtn = Button;

}  // namespace ui
