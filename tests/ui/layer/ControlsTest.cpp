// Controls that show the install's progress: the gauge follows its model (what it
// answers as a progress bar, its window text, the bar and the inverted percentage it
// draws), both it and the memo repaint at once, the gauge draws and announces only a
// change of what it shows, and the memo's text is its lines.
#include "TestForm.h"
#include "ValueChangeWatch.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <string>
#include <utility>

namespace {

// Counts the WM_PAINT messages that reach a window while it lives.
class PaintCount {
public:
    explicit PaintCount(HWND window) : window_(window) {
        current = this;
        previous_ = reinterpret_cast<WNDPROC>(
            ::SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Counting)));
    }
    ~PaintCount() {
        ::SetWindowLongPtrA(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous_));
        current = nullptr;
    }
    PaintCount(const PaintCount&) = delete;
    PaintCount& operator=(const PaintCount&) = delete;

    // The paints since the last call.
    std::size_t Take() noexcept { return std::exchange(paints_, 0); }

private:
    static LRESULT CALLBACK Counting(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == WM_PAINT) ++current->paints_;
        return ::CallWindowProcA(current->previous_, window, message, wParam, lParam);
    }

    static inline PaintCount* current = nullptr;
    HWND window_;
    WNDPROC previous_ = nullptr;
    std::size_t paints_ = 0;
};

class GaugeTest : public ShownFormTest {
protected:
    std::string WindowText() const {
        char text[64] = {};
        ::GetWindowTextA(form.Gauge.Handle(), text, sizeof(text));
        return text;
    }
};

// The percentage and the clamping are the model's, with their tables in its own tests;
// here the control shows whatever its model holds.
TEST_F(GaugeTest, AnswersLikeAProgressBarAndShowsItsModelsTextAsItsOwn) {
    const struct {
        int max;
        int position;
    } states[] = {{100, 37}, {3, 2}, {10, 15}, {7, -4}, {0, 5}};
    HWND gauge = form.Gauge.Handle();
    auto& model = form.Gauge.Model();
    for (const auto& s : states) {
        model.SetPosition(0);
        model.SetMax(s.max);
        model.SetPosition(s.position);
        SCOPED_TRACE("max " + std::to_string(s.max) + ", position " + std::to_string(s.position));
        EXPECT_EQ(::SendMessageA(gauge, PBM_GETPOS, 0, 0), model.Position());
        PBRANGE range{-1, -1};
        EXPECT_EQ(::SendMessageA(gauge, PBM_GETRANGE, TRUE, reinterpret_cast<LPARAM>(&range)), model.Min());
        EXPECT_EQ(::SendMessageA(gauge, PBM_GETRANGE, FALSE, 0), model.Max());
        EXPECT_EQ(range.iLow, model.Min());
        EXPECT_EQ(range.iHigh, model.Max());
        EXPECT_EQ(WindowText(), model.Text());
    }
}

TEST_F(GaugeTest, DrawsTheBarFromTheLeftAndThePercentageInverted) {
    const int width = 200, height = 22;
    Canvas dc(width, height);
    ASSERT_TRUE(dc.Ready());

    form.Gauge.Model().SetMax(100);
    form.Gauge.Model().SetPosition(50);
    form.Gauge.PaintTo(dc.Dc(), width, height);

    const COLORREF bar = ::GetSysColor(COLOR_ACTIVECAPTION);
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
    // The top row lies above the text.
    EXPECT_EQ(::GetPixel(dc.Dc(), 0, 0), bar);
    EXPECT_EQ(::GetPixel(dc.Dc(), width / 2 - 1, 0), bar);
    EXPECT_EQ(::GetPixel(dc.Dc(), width / 2, 0), face);
    EXPECT_EQ(::GetPixel(dc.Dc(), width - 1, 0), face);

    // "50%" straddles the bar's end, so its pixels show both inverted colours.
    int onBar = 0, onFace = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const COLORREF pixel = ::GetPixel(dc.Dc(), x, y);
            onBar += pixel == (bar ^ 0xFFFFFF);
            onFace += pixel == (face ^ 0xFFFFFF);
        }
    }
    EXPECT_GT(onBar, 10);
    EXPECT_GT(onFace, 10);
}

TEST_F(GaugeTest, RepaintsAndResizesTheMemoAsSoonAsItShows) {
    auto memoHeight = [this] {
        RECT r;
        ::GetClientRect(form.Memo.Handle(), &r);
        return r.bottom;
    };
    const int full = memoHeight();
    form.Gauge.Show();
    EXPECT_EQ(memoHeight(), full - 22);

    // No message is pumped: the install calls the model from inside a click handler.
    ::UpdateWindow(form.Gauge.Handle());
    form.Gauge.Model().SetPosition(form.Gauge.Model().Position() + 1);
    EXPECT_FALSE(::GetUpdateRect(form.Gauge.Handle(), nullptr, FALSE));
    form.Memo.Add("Copy files to target folder...");
    EXPECT_FALSE(::GetUpdateRect(form.Memo.Handle(), nullptr, FALSE));

    form.Gauge.Hide();
    EXPECT_EQ(memoHeight(), full);
}

// The bar's width and the text follow from the percentage alone: a step that keeps it
// changes no pixel, and is neither drawn nor announced to assistive tools. Each change is
// drawn at once (no message is pumped during an install) and announced once.
TEST_F(GaugeTest, DrawsAndAnnouncesEachChangeOfTheShownPercentageOnce) {
    const struct {
        int max;
        int steps;
        std::size_t changes;
    } runs[] = {
        {250, 250, 100},  // several steps to a percent
        {3, 3, 3},        // several percent to a step
        {100, 100, 100},
        {1000, 9, 0},     // 0.9 % shows as 0 %
    };
    HWND gauge = form.Gauge.Handle();
    auto& model = form.Gauge.Model();
    form.Gauge.Show();
    Pump();
    UiDriver::ValueChangeWatch events(gauge, ::GetCurrentProcessId(), ::GetCurrentThreadId());
    PaintCount paints(gauge);
    for (const auto& run : runs) {
        SCOPED_TRACE(std::to_string(run.steps) + " steps of " + std::to_string(run.max));
        model.SetPosition(0);
        model.SetMax(run.max);
        Pump();
        events.Take();
        paints.Take();
        for (int step = 0; step < run.steps; ++step) model.SetPosition(model.Position() + 1);
        EXPECT_EQ(paints.Take(), run.changes);
        EXPECT_FALSE(::GetUpdateRect(gauge, nullptr, FALSE)) << "a change left to be drawn later";
        Pump();
        EXPECT_EQ(events.Take(), run.changes);
        EXPECT_EQ(paints.Take(), 0u);
        EXPECT_EQ(::SendMessageA(gauge, PBM_GETPOS, 0, 0), run.steps);
    }

    // A new maximum is drawn and announced only where it moves the percentage.
    const struct {
        int max;
        int position;
        int newMax;
        std::size_t changes;
    } ranges[] = {{10, 0, 50, 0}, {10, 5, 20, 1}, {200, 2, 150, 0}, {8, 2, 4, 1}};
    for (const auto& range : ranges) {
        SCOPED_TRACE(std::to_string(range.position) + " of " + std::to_string(range.max) + ", then of " +
                     std::to_string(range.newMax));
        model.SetPosition(0);
        model.SetMax(range.max);
        model.SetPosition(range.position);
        Pump();
        events.Take();
        paints.Take();
        model.SetMax(range.newMax);
        EXPECT_EQ(paints.Take(), range.changes);
        Pump();
        EXPECT_EQ(events.Take(), range.changes);
    }
    EXPECT_EQ(events.Others(), 0u);
}

// A size change moves the bar's end and the text's middle: all of it is drawn anew, also
// when the gauge shrinks, where the system itself would redraw nothing.
TEST_F(GaugeTest, DrawsItselfAnewWhenItsSizeChanges) {
    HWND gauge = form.Gauge.Handle();
    form.Gauge.Show();
    form.Gauge.Model().SetPosition(50);
    Pump();
    const struct {
        int width;
        int height;
    } sizes[] = {{200, 22}, {260, 22}, {260, 18}, {150, 18}};  // inside its panel, which clips it
    for (const auto& size : sizes) {
        SCOPED_TRACE(std::to_string(size.width) + " x " + std::to_string(size.height));
        ASSERT_FALSE(::GetUpdateRect(gauge, nullptr, FALSE));
        ::SetWindowPos(gauge, nullptr, 0, 0, size.width, size.height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        RECT invalid{}, client{};
        ::GetUpdateRect(gauge, &invalid, FALSE);
        ::GetClientRect(gauge, &client);
        EXPECT_TRUE(::EqualRect(&invalid, &client))
            << "left to draw: " << invalid.left << ", " << invalid.top << " to " << invalid.right << ", " << invalid.bottom;
        Pump();
    }
}

TEST_F(ShownFormTest, MemoTextIsItsLinesJoinedByCrLf) {
    form.Memo.Clear();
    char text[256] = {};
    ::GetWindowTextA(form.Memo.Handle(), text, sizeof(text));
    EXPECT_STREQ(text, "");
    for (const char* line : {" ", "version 2.00 Norwegian", ""}) form.Memo.Add(line);
    form.Memo.Add("last");
    ::GetWindowTextA(form.Memo.Handle(), text, sizeof(text));
    EXPECT_STREQ(text, " \r\nversion 2.00 Norwegian\r\n\r\nlast");
    EXPECT_EQ(form.Memo.Lines().size(), 4u);
}

}  // namespace
