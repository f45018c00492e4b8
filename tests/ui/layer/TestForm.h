// A small form with one control of each kind the keyboard and layout rules concern,
// counting the clicks of its buttons, and helpers to feed it keys.
#pragma once

#include "Control/Button.h"
#include "Control/Gauge.h"
#include "Control/Memo.h"
#include "Control/Panel.h"
#include "Control/RadioButton.h"
#include "Window/Form.h"
#include "Window/GdiHandles.h"
#include "Window/ModalResult.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <vector>

class TestForm : public ui::Form {
public:
    TestForm() : ui::Form({"TLayerTestForm", ui::FormBorder::ToolWindow, 300, 200, RGB(166, 202, 240), {}}) {}

    ui::Panel Panel;
    ui::Memo Memo;
    ui::Gauge Gauge;
    ui::RadioButton RadioA;
    ui::RadioButton RadioB;
    ui::BitBtn Default;
    ui::BitBtn Cancel;
    ui::Button Plain;

    int defaultClicks = 0;
    int cancelClicks = 0;
    int plainClicks = 0;
    int radioClicks = 0;
    // Runs inside the click of `Plain`; lets a test make a handler fail.
    std::function<void()> plainAction;

protected:
    void CreateControls() override {
        Panel.Create(*this, 10, {0, 0, 300, 120}, ui::Bevel::Lowered, 1, RGB(166, 202, 240));
        Memo.Create(Panel, 11, {1, 1, 298, 118}, ui::MemoOptions{.centred = true});
        Gauge.Create(Panel, 12, {1, 97, 298, 22});
        Gauge.SetLabel(Memo);
        Panel.AlignChild(Gauge, ui::Align::Bottom);
        Panel.AlignChild(Memo, ui::Align::Client);
        RadioA.Create(*this, 20, {5, 130, 80, 17}, "&Accept", false);
        RadioB.Create(*this, 21, {90, 130, 80, 17}, "&Do not accept", true);
        RadioA.OnClick = RadioB.OnClick = [this] { ++radioClicks; };
        Default.Create(*this, 30, {5, 165, 75, 25}, "&Next");
        Default.SetDefault(true);
        Default.SetModalResult(ui::mrYes);
        Default.OnClick = [this] { ++defaultClicks; };
        Cancel.Create(*this, 31, {90, 165, 75, 25}, "C&ancel");
        Cancel.SetCancel(true);
        Cancel.SetModalResult(ui::mrCancel);
        Cancel.OnClick = [this] { ++cancelClicks; };
        Plain.Create(*this, 32, {175, 165, 75, 25}, "Plain");
        Plain.OnClick = [this] {
            ++plainClicks;
            if (plainAction) plainAction();
        };
        SetTabOrder({&Memo, &Default, &Cancel, &Plain, &RadioA, &RadioB});
    }
};

// Runs every message waiting for this thread through the layer's message handling.
inline void Pump() {
    MSG message;
    for (int round = 0; round < 3; ++round) {
        while (::PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) ui::ProcessMessage(message);
        ::Sleep(5);
    }
}

// A key pressed while `target` has the focus, as the message loop would see it.
inline void PressKey(HWND target, WPARAM key) {
    ::PostMessageA(target, WM_KEYDOWN, key, 1);
    ::PostMessageA(target, WM_KEYUP, key, 0xC0000001);
    Pump();
}

// A 32-bit top-down bitmap in a memory DC: something to draw into and read back.
class Canvas {
public:
    Canvas(int width, int height) : width_(width), height_(height) {
        BITMAPINFO format{};
        format.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        picture_.Reset(::CreateDIBSection(nullptr, &format, DIB_RGB_COLORS, &bits_, nullptr, 0));
        if (picture_ && dc_) old_ = ::SelectObject(dc_.Get(), picture_.Get());
    }
    ~Canvas() {
        if (old_) ::SelectObject(dc_.Get(), old_);
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    bool Ready() const noexcept { return old_ != nullptr; }
    HDC Dc() const noexcept { return dc_.Get(); }
    std::vector<DWORD> Pixels() const {
        ::GdiFlush();
        const auto* first = static_cast<const DWORD*>(bits_);
        return first ? std::vector<DWORD>(first, first + width_ * height_) : std::vector<DWORD>{};
    }

private:
    int width_;
    int height_;
    ui::UniqueMemoryDc dc_{::CreateCompatibleDC(nullptr)};
    ui::UniqueBitmap picture_;
    void* bits_ = nullptr;
    HGDIOBJ old_ = nullptr;
};

// A shown test form, created fresh for each test.
class ShownFormTest : public ::testing::Test {
protected:
    void SetUp() override {
        form.CreateHandle(nullptr);
        form.Show();
        Pump();
    }

    TestForm form;
};
