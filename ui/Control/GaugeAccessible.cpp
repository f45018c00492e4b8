// The gauge's accessible object: its own answers for the client area itself, the default
// object's for the rest.
//
// The object is a COM object: its reference count owns it. MakeGaugeAccessible creates it
// with a count of one and hands that reference to its caller; the last Release deletes
// it. It holds the default object, which it releases as it goes.
#include "Control/GaugeAccessible.h"

#include "Window/WindowView.h"

#include <atomic>
#include <memory>
#include <string>
#include <string_view>

namespace ui {

namespace {

using Base::ComPtr;

// A child id as the object reads it: left out, as a late-bound client leaves the optional
// argument out (VT_EMPTY, or VT_ERROR with DISP_E_PARAMNOTFOUND), it means the object
// itself. Handed on as given, the default object would answer for a plain client window.
VARIANT ChildId(const VARIANT& given) noexcept {
    const bool leftOut = given.vt == VT_EMPTY || (given.vt == VT_ERROR && given.scode == DISP_E_PARAMNOTFOUND);
    if (!leftOut) return given;
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    return self;
}

bool IsSelf(const VARIANT& child) noexcept { return child.vt == VT_I4 && child.lVal == CHILDID_SELF; }

// A label's lines as one name: the blank lines that space a memo's text out say nothing
// when read aloud.
std::wstring ShownLines(std::wstring_view text) {
    constexpr std::wstring_view blank = L" \t", lineEnds = L"\r\n";
    std::wstring lines;
    while (!text.empty()) {
        const std::size_t end = text.find_first_of(lineEnds);
        const std::wstring_view line = text.substr(0, end);
        text = end == std::wstring_view::npos ? std::wstring_view{} : text.substr(end + 1);
        const std::size_t first = line.find_first_not_of(blank);
        if (first == std::wstring_view::npos) continue;
        if (!lines.empty()) lines += L' ';
        lines += line.substr(first, line.find_last_not_of(blank) - first + 1);
    }
    return lines;
}

// The part of a type description that IDispatch::Invoke can call through the table of
// the interface: for a dual interface, its table part, never its dispatch part, whose
// Invoke would come straight back here.
ComPtr<ITypeInfo> TablePart(ITypeInfo& type) noexcept {
    TYPEATTR* attributes = nullptr;
    if (FAILED(type.GetTypeAttr(&attributes)) || !attributes) return {};
    const TYPEKIND kind = attributes->typekind;
    const bool dual = attributes->wTypeFlags & TYPEFLAG_FDUAL;
    type.ReleaseTypeAttr(attributes);

    ComPtr<ITypeInfo> table;
    if (kind == TKIND_INTERFACE) {
        type.AddRef();
        *table.Put() = &type;
    } else if (kind == TKIND_DISPATCH && dual) {
        HREFTYPE reference = 0;
        if (FAILED(type.GetRefTypeOfImplType(-1, &reference)) || FAILED(type.GetRefTypeInfo(reference, table.Put()))) {
            return {};
        }
    }
    return table;
}

class GaugeAccessible final : public IAccessible, public IOleWindow {
    struct Key {
        explicit Key() = default;
    };

public:
    GaugeAccessible(Key, const AccessibilityLibrary& library, HWND gauge, HWND label,
                    ComPtr<IAccessible> standard) noexcept
        : library_(library), gauge_(gauge), label_(label), standard_(std::move(standard)) {}
    GaugeAccessible(const GaugeAccessible&) = delete;
    GaugeAccessible& operator=(const GaugeAccessible&) = delete;

    static ComPtr<IAccessible> Make(const AccessibilityLibrary& library, HWND gauge, HWND label) noexcept {
        ComPtr<IAccessible> standard;
        if (FAILED(library.createStdAccessibleObject(gauge, OBJID_CLIENT, __uuidof(IAccessible),
                                                     standard.PutVoid())) ||
            !standard) {
            return {};
        }
        ComPtr<IAccessible> made;
        try {
            // From here on the reference count owns the object.
            *made.Put() = std::make_unique<GaugeAccessible>(Key{}, library, gauge, label, std::move(standard)).release();
        } catch (...) {
            // No memory for it: no object, and the tool gets the default answer.
        }
        return made;
    }

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        if (!object) return E_POINTER;
        if (iid == __uuidof(IUnknown) || iid == __uuidof(IDispatch) || iid == __uuidof(IAccessible)) {
            *object = static_cast<IAccessible*>(this);
        } else if (iid == __uuidof(IOleWindow)) {
            *object = static_cast<IOleWindow*>(this);
        } else {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
    ULONG STDMETHODCALLTYPE Release() override {
        const ULONG left = --references_;
        if (left == 0) {
            // The last reference is gone, and with it the count's ownership.
            const std::unique_ptr<GaugeAccessible> last(this);
        }
        return left;
    }

    // IDispatch: the default's type description, called through this object's own table.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override { return standard_->GetTypeInfoCount(count); }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** type) override {
        return standard_->GetTypeInfo(index, locale, type);
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale,
                                            DISPID* ids) override {
        return standard_->GetIDsOfNames(iid, names, count, locale, ids);
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID member, REFIID iid, LCID locale, WORD flags, DISPPARAMS* parameters,
                                     VARIANT* result, EXCEPINFO* exception, UINT* argumentError) override {
        if (iid != GUID{}) return DISP_E_UNKNOWNINTERFACE;
        ComPtr<ITypeInfo> type;
        const HRESULT described = standard_->GetTypeInfo(0, locale, type.Put());
        if (FAILED(described)) return described;
        const ComPtr<ITypeInfo> table = type ? TablePart(*type.Get()) : ComPtr<ITypeInfo>{};
        if (!table) return E_NOTIMPL;
        return table->Invoke(static_cast<IAccessible*>(this), member, flags, parameters, result, exception,
                             argumentError);
    }

    // IAccessible: the client area itself answers as a progress bar.
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT given, BSTR* name) override {
        const VARIANT child = ChildId(given);
        if (!IsSelf(child) || !label_) return standard_->get_accName(child, name);
        if (!name) return E_POINTER;
        *name = nullptr;
        return Guarded([&] { return Answer(ShownLines(WindowView(label_).WideText()), *name); });
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT given, BSTR* value) override {
        const VARIANT child = ChildId(given);
        if (!IsSelf(child)) return standard_->get_accValue(child, value);
        if (!value) return E_POINTER;
        *value = nullptr;
        return Guarded([&] { return Answer(WindowView(gauge_).WideText(), *value); });
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT given, VARIANT* role) override {
        const VARIANT child = ChildId(given);
        if (!IsSelf(child)) return standard_->get_accRole(child, role);
        return AnswerNumber(ROLE_SYSTEM_PROGRESSBAR, role);
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT given, VARIANT* state) override {
        const VARIANT child = ChildId(given);
        if (!IsSelf(child)) return standard_->get_accState(child, state);
        LONG flags = STATE_SYSTEM_READONLY;
        if (!::IsWindowVisible(gauge_)) flags |= STATE_SYSTEM_INVISIBLE;
        if (!::IsWindowEnabled(gauge_)) flags |= STATE_SYSTEM_UNAVAILABLE;
        return AnswerNumber(flags, state);
    }
    HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height, VARIANT given) override {
        const VARIANT child = ChildId(given);
        if (!IsSelf(child)) return standard_->accLocation(left, top, width, height, child);
        if (!left || !top || !width || !height) return E_POINTER;
        RECT place;
        if (!::GetWindowRect(gauge_, &place)) return E_FAIL;
        *left = place.left;
        *top = place.top;
        *width = place.right - place.left;
        *height = place.bottom - place.top;
        return S_OK;
    }

    // IAccessible: the rest as the default answers it.
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override { return standard_->get_accParent(parent); }
    HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override { return standard_->get_accChildCount(count); }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT given, IDispatch** object) override {
        return standard_->get_accChild(ChildId(given), object);
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT given, BSTR* description) override {
        return standard_->get_accDescription(ChildId(given), description);
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT given, BSTR* help) override {
        return standard_->get_accHelp(ChildId(given), help);
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT given, LONG* topic) override {
        return standard_->get_accHelpTopic(file, ChildId(given), topic);
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT given, BSTR* shortcut) override {
        return standard_->get_accKeyboardShortcut(ChildId(given), shortcut);
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* child) override { return standard_->get_accFocus(child); }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* children) override {
        return standard_->get_accSelection(children);
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT given, BSTR* action) override {
        return standard_->get_accDefaultAction(ChildId(given), action);
    }
    HRESULT STDMETHODCALLTYPE accSelect(LONG how, VARIANT given) override {
        return standard_->accSelect(how, ChildId(given));
    }
    HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT given, VARIANT* end) override {
        return standard_->accNavigate(direction, ChildId(given), end);
    }
    HRESULT STDMETHODCALLTYPE accHitTest(LONG x, LONG y, VARIANT* child) override {
        return standard_->accHitTest(x, y, child);
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT given) override {
        return standard_->accDoDefaultAction(ChildId(given));
    }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT given, BSTR name) override {
        return standard_->put_accName(ChildId(given), name);
    }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT given, BSTR value) override {
        return standard_->put_accValue(ChildId(given), value);
    }

    // IOleWindow: the window behind the object, which WindowFromAccessibleObject asks for.
    HRESULT STDMETHODCALLTYPE GetWindow(HWND* window) override {
        if (!window) return E_POINTER;
        *window = gauge_;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }

private:
    friend std::default_delete<GaugeAccessible>;
    ~GaugeAccessible() = default;

    // Nothing may escape into the caller, which is not C++: a failed allocation answers as one.
    template <typename Answering>
    static HRESULT Guarded(Answering answering) noexcept {
        try {
            return answering();
        } catch (...) {
            return E_OUTOFMEMORY;
        }
    }
    // A text as a BSTR for the caller to free; S_FALSE and none for an empty one.
    HRESULT Answer(const std::wstring& text, BSTR& out) const noexcept {
        out = nullptr;
        if (text.empty()) return S_FALSE;
        out = library_.sysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
        return out ? S_OK : E_OUTOFMEMORY;
    }
    static HRESULT AnswerNumber(LONG number, VARIANT* out) noexcept {
        if (!out) return E_POINTER;
        out->vt = VT_I4;
        out->lVal = number;
        return S_OK;
    }

    std::atomic<ULONG> references_{1};
    const AccessibilityLibrary& library_;
    const HWND gauge_;
    const HWND label_;
    const ComPtr<IAccessible> standard_;
};

}  // namespace

ComPtr<IAccessible> MakeGaugeAccessible(const AccessibilityLibrary& library, HWND gauge, HWND label) noexcept {
    return GaugeAccessible::Make(library, gauge, label);
}

}  // namespace ui
