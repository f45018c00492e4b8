// The gauge as assistive tools see it, asked in process (Wine 8 cannot carry the object to
// another process): its client area a progress bar whose value, state and place follow
// the gauge before and during progress, named by the memo above it, and otherwise the
// system's default object for the window, answer for answer.
#include "TestForm.h"

#include "AnsiText.h"
#include "Handles.h"

#include <gtest/gtest.h>
#include <oleacc.h>

#include <functional>
#include <sstream>
#include <string>

namespace {

using Base::ComPtr;

VARIANT Child(LONG id) {
    VARIANT child{};
    child.vt = VT_I4;
    child.lVal = id;
    return child;
}
const VARIANT kSelf = Child(CHILDID_SELF);

std::string Hex(HRESULT result) {
    std::ostringstream out;
    out << "0x" << std::hex << static_cast<unsigned long>(result);
    return out.str();
}

// An answer as text, the BSTR or VARIANT freed.
std::string Said(HRESULT result, BSTR text) {
    std::string said = Hex(result);
    if (text) said += " \"" + Base::Narrow(text) + "\"";
    ::SysFreeString(text);
    return said;
}
std::string Said(HRESULT result, VARIANT& value) {
    std::string said = Hex(result);
    switch (value.vt) {
    case VT_EMPTY: said += " empty"; break;
    case VT_I4: said += " " + std::to_string(value.lVal); break;
    case VT_BSTR: said += " \"" + Base::Narrow(value.bstrVal ? value.bstrVal : L"") + "\""; break;
    case VT_DISPATCH: said += value.pdispVal ? " an object" : " no object"; break;
    default: said += " vt " + std::to_string(value.vt); break;
    }
    ::VariantClear(&value);
    return said;
}

std::string Name(IAccessible& object) {
    BSTR name = nullptr;
    const HRESULT result = object.get_accName(kSelf, &name);
    return Said(result, name);
}
std::string Value(IAccessible& object) {
    BSTR value = nullptr;
    const HRESULT result = object.get_accValue(kSelf, &value);
    return Said(result, value);
}
LONG Number(HRESULT (IAccessible::*get)(VARIANT, VARIANT*), IAccessible& object) {
    VARIANT answer{};
    if (FAILED((object.*get)(kSelf, &answer)) || answer.vt != VT_I4) return -1;
    return answer.lVal;
}
// Left, top, width and height on the screen.
std::string Location(IAccessible& object) {
    LONG left = 0, top = 0, width = 0, height = 0;
    const HRESULT result = object.accLocation(&left, &top, &width, &height, kSelf);
    return Hex(result) + " " + std::to_string(left) + ", " + std::to_string(top) + ", " + std::to_string(width) +
           " x " + std::to_string(height);
}
RECT WindowRect(HWND window) {
    RECT rect{};
    ::GetWindowRect(window, &rect);
    return rect;
}
std::string WindowPlace(HWND window) {
    const RECT r = WindowRect(window);
    return "0x0 " + std::to_string(r.left) + ", " + std::to_string(r.top) + ", " + std::to_string(r.right - r.left) +
           " x " + std::to_string(r.bottom - r.top);
}

class GaugeAccessibleTest : public ShownFormTest {
protected:
    void SetUp() override {
        ShownFormTest::SetUp();
        gauge = form.Gauge.Handle();
        // As a tool asks: WM_GETOBJECT, and the system's default object where that answers 0.
        ASSERT_HRESULT_SUCCEEDED(
            ::AccessibleObjectFromWindow(gauge, OBJID_CLIENT, __uuidof(IAccessible), object.PutVoid()));
        ASSERT_TRUE(object);
    }

    HWND gauge = nullptr;
    ComPtr<IAccessible> object;
};

// One object, held as a tool holds it, asked before the install shows the gauge and while
// it advances.
TEST_F(GaugeAccessibleTest, IsAProgressBarThatFollowsTheGaugeBeforeAndDuringProgress) {
    form.Memo.Clear();
    for (const char* line : {" ", " ", "This will install service software", " ", "- Pavix -"}) form.Memo.Add(line);
    EXPECT_EQ(Number(&IAccessible::get_accRole, *object.Get()), ROLE_SYSTEM_PROGRESSBAR);
    EXPECT_EQ(Value(*object.Get()), "0x0 \"0%\"");
    EXPECT_EQ(Number(&IAccessible::get_accState, *object.Get()), STATE_SYSTEM_READONLY | STATE_SYSTEM_INVISIBLE);
    EXPECT_EQ(Location(*object.Get()), WindowPlace(gauge));
    EXPECT_EQ(Name(*object.Get()), "0x0 \"This will install service software - Pavix -\"");

    form.Memo.Clear();
    for (const char* line : {" ", " ", " ", " ", "Copy files to target folder..."}) form.Memo.Add(line);
    form.Gauge.Show();
    auto& model = form.Gauge.Model();
    model.SetPosition(0);
    model.SetMax(10);
    const struct {
        int position;
        const char* value;
    } steps[] = {{1, "0x0 \"10%\""}, {4, "0x0 \"40%\""}, {10, "0x0 \"100%\""}};
    for (const auto& step : steps) {
        model.SetPosition(step.position);
        SCOPED_TRACE("position " + std::to_string(step.position) + " of 10");
        EXPECT_EQ(Number(&IAccessible::get_accRole, *object.Get()), ROLE_SYSTEM_PROGRESSBAR);
        EXPECT_EQ(Value(*object.Get()), step.value);
        EXPECT_EQ(Number(&IAccessible::get_accState, *object.Get()), STATE_SYSTEM_READONLY);
        EXPECT_EQ(Location(*object.Get()), WindowPlace(gauge));
        EXPECT_EQ(Name(*object.Get()), "0x0 \"Copy files to target folder...\"");
    }
    EXPECT_TRUE(Location(*object.Get()).ends_with(" 298 x 22")) << "the gauge's place in the test form";

    form.Memo.Clear();
    form.Memo.Add(" ");
    EXPECT_EQ(Name(*object.Get()), "0x1") << "blank lines name nothing";
    form.Gauge.Hide();
    EXPECT_EQ(Number(&IAccessible::get_accState, *object.Get()), STATE_SYSTEM_READONLY | STATE_SYSTEM_INVISIBLE);
}

// Every other question, asked of the gauge's object and of the system's default object for
// the same window, gets the same answer.
TEST_F(GaugeAccessibleTest, AnswersEverythingElseAsTheSystemsDefaultObject) {
    form.Gauge.Show();
    form.Gauge.Model().SetPosition(45);
    ComPtr<IAccessible> standard;
    ASSERT_HRESULT_SUCCEEDED(::CreateStdAccessibleObject(gauge, OBJID_CLIENT, __uuidof(IAccessible), standard.PutVoid()));
    const RECT place = WindowRect(gauge);
    const VARIANT other = Child(1);

    const struct {
        const char* question;
        std::function<std::string(IAccessible&)> ask;
    } questions[] = {
        {"child count", [](IAccessible& o) { LONG n = -1; const HRESULT r = o.get_accChildCount(&n); return Hex(r) + " " + std::to_string(n); }},
        {"child", [](IAccessible& o) { IDispatch* c = nullptr; const HRESULT r = o.get_accChild(kSelf, &c); if (c) c->Release(); return Hex(r) + (c ? " an object" : ""); }},
        {"description", [](IAccessible& o) { BSTR t = nullptr; const HRESULT r = o.get_accDescription(kSelf, &t); return Said(r, t); }},
        {"help", [](IAccessible& o) { BSTR t = nullptr; const HRESULT r = o.get_accHelp(kSelf, &t); return Said(r, t); }},
        {"help topic", [](IAccessible& o) { BSTR t = nullptr; LONG topic = -1; const HRESULT r = o.get_accHelpTopic(&t, kSelf, &topic); return Said(r, t) + " " + std::to_string(topic); }},
        {"keyboard shortcut", [](IAccessible& o) { BSTR t = nullptr; const HRESULT r = o.get_accKeyboardShortcut(kSelf, &t); return Said(r, t); }},
        {"default action", [](IAccessible& o) { BSTR t = nullptr; const HRESULT r = o.get_accDefaultAction(kSelf, &t); return Said(r, t); }},
        {"focus", [](IAccessible& o) { VARIANT v{}; const HRESULT r = o.get_accFocus(&v); return Said(r, v); }},
        {"selection", [](IAccessible& o) { VARIANT v{}; const HRESULT r = o.get_accSelection(&v); return Said(r, v); }},
        {"hit inside", [&](IAccessible& o) { VARIANT v{}; const HRESULT r = o.accHitTest(place.left + 5, place.top + 5, &v); return Said(r, v); }},
        {"hit outside", [&](IAccessible& o) { VARIANT v{}; const HRESULT r = o.accHitTest(place.right + 5, place.top, &v); return Said(r, v); }},
        {"first child", [](IAccessible& o) { VARIANT v{}; const HRESULT r = o.accNavigate(NAVDIR_FIRSTCHILD, kSelf, &v); return Said(r, v); }},
        {"next", [](IAccessible& o) { VARIANT v{}; const HRESULT r = o.accNavigate(NAVDIR_NEXT, kSelf, &v); return Said(r, v); }},
        {"parent's role", [](IAccessible& o) {
             ComPtr<IDispatch> parent;
             const HRESULT r = o.get_accParent(parent.Put());
             ComPtr<IAccessible> accessible;
             if (parent) parent->QueryInterface(__uuidof(IAccessible), accessible.PutVoid());
             return Hex(r) + (accessible ? " " + std::to_string(Number(&IAccessible::get_accRole, *accessible.Get())) : "");
         }},
        {"put name", [](IAccessible& o) { return Hex(o.put_accName(kSelf, nullptr)); }},
        {"put value", [](IAccessible& o) { return Hex(o.put_accValue(kSelf, nullptr)); }},
        // No child of that id: the gauge's own answers are for the client area itself.
        {"child 1's name", [&](IAccessible& o) { BSTR t = nullptr; const HRESULT r = o.get_accName(other, &t); return Said(r, t); }},
        {"child 1's value", [&](IAccessible& o) { BSTR t = nullptr; const HRESULT r = o.get_accValue(other, &t); return Said(r, t); }},
        {"child 1's role", [&](IAccessible& o) { VARIANT v{}; const HRESULT r = o.get_accRole(other, &v); return Said(r, v); }},
        {"child 1's state", [&](IAccessible& o) { VARIANT v{}; const HRESULT r = o.get_accState(other, &v); return Said(r, v); }},
        {"child 1's place", [&](IAccessible& o) { LONG x = -1, y = -1, w = -1, h = -1; return Hex(o.accLocation(&x, &y, &w, &h, other)); }},
        {"type info count", [](IAccessible& o) { UINT n = 99; const HRESULT r = o.GetTypeInfoCount(&n); return Hex(r) + " " + std::to_string(n); }},
    };
    for (const auto& q : questions) {
        SCOPED_TRACE(q.question);
        EXPECT_EQ(q.ask(*object.Get()), q.ask(*standard.Get()));
    }
}

// A late-bound client that leaves the child id out passes VT_EMPTY, or VT_ERROR with
// DISP_E_PARAMNOTFOUND: the object itself answers, as for CHILDID_SELF, never the system's
// default object for a plain client window.
TEST_F(GaugeAccessibleTest, AChildIdLeftOutMeansTheObjectItself) {
    form.Memo.Clear();
    form.Memo.Add("Copy files to target folder...");
    form.Gauge.Show();
    form.Gauge.Model().SetPosition(45);
    VARIANT empty{};
    VARIANT notFound{};
    notFound.vt = VT_ERROR;
    notFound.scode = DISP_E_PARAMNOTFOUND;
    IAccessible& o = *object.Get();
    const struct {
        const char* question;
        std::function<std::string(const VARIANT&)> ask;
    } questions[] = {
        {"name", [&](const VARIANT& c) { BSTR t = nullptr; const HRESULT r = o.get_accName(c, &t); return Said(r, t); }},
        {"value", [&](const VARIANT& c) { BSTR t = nullptr; const HRESULT r = o.get_accValue(c, &t); return Said(r, t); }},
        {"role", [&](const VARIANT& c) { VARIANT v{}; const HRESULT r = o.get_accRole(c, &v); return Said(r, v); }},
        {"state", [&](const VARIANT& c) { VARIANT v{}; const HRESULT r = o.get_accState(c, &v); return Said(r, v); }},
        {"place", [&](const VARIANT& c) { LONG x = -1, y = -1, w = -1, h = -1; const HRESULT r = o.accLocation(&x, &y, &w, &h, c);
             return Hex(r) + " " + std::to_string(x) + ", " + std::to_string(y) + ", " + std::to_string(w) + " x " + std::to_string(h); }},
        {"description", [&](const VARIANT& c) { BSTR t = nullptr; const HRESULT r = o.get_accDescription(c, &t); return Said(r, t); }},
        {"default action", [&](const VARIANT& c) { BSTR t = nullptr; const HRESULT r = o.get_accDefaultAction(c, &t); return Said(r, t); }},
        {"next", [&](const VARIANT& c) { VARIANT v{}; const HRESULT r = o.accNavigate(NAVDIR_NEXT, c, &v); return Said(r, v); }},
    };
    for (const auto& q : questions) {
        SCOPED_TRACE(q.question);
        const std::string self = q.ask(kSelf);
        EXPECT_EQ(q.ask(empty), self) << "VT_EMPTY";
        EXPECT_EQ(q.ask(notFound), self) << "VT_ERROR, DISP_E_PARAMNOTFOUND";
    }
    EXPECT_EQ(Number(&IAccessible::get_accRole, o), ROLE_SYSTEM_PROGRESSBAR) << "the object's own answer for itself";
}

// The window's other objects (its frame, its scroll bars, UI Automation's root) stay the
// system's: the gauge gives the default answer.
TEST_F(GaugeAccessibleTest, LeavesTheWindowsOtherObjectsToTheSystem) {
    constexpr LONG kUiaRootObjectId = -25;
    for (const LONG id : {OBJID_WINDOW, OBJID_VSCROLL, OBJID_NATIVEOM, kUiaRootObjectId}) {
        EXPECT_EQ(::SendMessageA(gauge, WM_GETOBJECT, 0, id), 0) << "object id " << id;
    }
    // The client area's id as a 32-bit value in a wider lParam, as some tools send it.
    const LRESULT answer = ::SendMessageA(gauge, WM_GETOBJECT, 0, static_cast<LPARAM>(static_cast<DWORD>(OBJID_CLIENT)));
    ASSERT_GT(answer, 0);
    ComPtr<IAccessible> client;  // taken, so that the answer's reference is released
    ASSERT_HRESULT_SUCCEEDED(::ObjectFromLresult(answer, __uuidof(IAccessible), 0, client.PutVoid()));
    EXPECT_EQ(Number(&IAccessible::get_accRole, *client.Get()), ROLE_SYSTEM_PROGRESSBAR);
}

TEST_F(GaugeAccessibleTest, LeadsToTheGaugesWindowAsOneObject) {
    HWND window = nullptr;
    EXPECT_HRESULT_SUCCEEDED(::WindowFromAccessibleObject(object.Get(), &window));
    EXPECT_EQ(window, gauge);

    ComPtr<IUnknown> identity, again;
    ASSERT_HRESULT_SUCCEEDED(object->QueryInterface(__uuidof(IUnknown), identity.PutVoid()));
    ComPtr<IOleWindow> oleWindow;
    ASSERT_HRESULT_SUCCEEDED(object->QueryInterface(__uuidof(IOleWindow), oleWindow.PutVoid()));
    ASSERT_HRESULT_SUCCEEDED(oleWindow->QueryInterface(__uuidof(IUnknown), again.PutVoid()));
    EXPECT_EQ(identity.Get(), again.Get()) << "one object, whichever interface it is reached through";
}

}  // namespace
