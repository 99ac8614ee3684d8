// Screen readers on Windows: the system's accessibility layer describes its own controls
// (roles, texts) by itself. Each framework dialog and its controls answer WM_GETOBJECT with
// that same standard object, wrapped so that the role is always the control kind's, a
// static control reads its spoken text, and a name or description the program gave
// replaces the standard one. Dynamic annotation (IAccPropServices) would say the same on
// Windows, but Wine answers it with E_NOTIMPL, and no probe could check it.
#include "framework/win32/native.h"

#include "framework/edge.h"

#include <commctrl.h>
#include <oleacc.h>

#include <string>

namespace platform::win32 {
namespace {

constexpr UINT_PTR kSubclassId = 0x5346;  // "SF"
// The control's Annotation, there once the control is subclassed.
constexpr wchar_t kAnnotationProperty[] = L"Sumflash.Accessible";

struct Annotation {
    std::wstring name;  // empty: the standard one
    std::wstring description;
};

bool IsClass(HWND hwnd, const wchar_t* className)
{
    wchar_t name[16] = {};
    GetClassNameW(hwnd, name, 16);
    return lstrcmpiW(name, className) == 0;
}

bool IsStaticText(HWND hwnd)
{
    return IsClass(hwnd, L"Static") && (GetWindowLongW(hwnd, GWL_STYLE) & SS_TYPEMASK) != SS_ICON;
}

// The role of the framework's kind of control, as Windows' own standard objects give it;
// Wine's say only "client" for all but edits. 0 for a window of another kind.
long RoleOf(HWND hwnd)
{
    const LONG style = GetWindowLongW(hwnd, GWL_STYLE);
    if (IsClass(hwnd, L"#32770")) return ROLE_SYSTEM_DIALOG;
    if (IsClass(hwnd, L"Static")) return (style & SS_TYPEMASK) == SS_ICON ? ROLE_SYSTEM_GRAPHIC : ROLE_SYSTEM_STATICTEXT;
    if (IsClass(hwnd, L"Edit")) return ROLE_SYSTEM_TEXT;
    if (IsClass(hwnd, L"ComboBox")) return ROLE_SYSTEM_COMBOBOX;
    if (IsClass(hwnd, L"Button")) {
        const LONG type = style & BS_TYPEMASK;
        if (type == BS_GROUPBOX) return ROLE_SYSTEM_GROUPING;
        return type == BS_CHECKBOX || type == BS_AUTOCHECKBOX ? ROLE_SYSTEM_CHECKBUTTON : ROLE_SYSTEM_PUSHBUTTON;
    }
    return 0;
}

BSTR MakeBstr(std::wstring_view text)
{
    return text.empty() ? nullptr : SysAllocStringLen(text.data(), UINT(text.size()));
}

bool IsSelf(const VARIANT& child)
{
    return child.vt == VT_I4 && child.lVal == CHILDID_SELF;
}

// The standard object of a control, with the program's annotations in front of it.
class AnnotatedAccessible final : public IAccessible {
public:
    AnnotatedAccessible(HWND hwnd, IAccessible* standard) : m_hwnd(hwnd), m_standard(standard) {}
    AnnotatedAccessible(const AnnotatedAccessible&) = delete;
    AnnotatedAccessible& operator=(const AnnotatedAccessible&) = delete;

    // IUnknown. The standard object's other interfaces (its children's enumeration, the
    // window it belongs to) stay its own.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override
    {
        if (!object) return E_POINTER;
        if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDispatch) || IsEqualIID(riid, __uuidof(IAccessible))) {
            *object = static_cast<IAccessible*>(this);
            AddRef();
            return S_OK;
        }
        return m_standard->QueryInterface(riid, object);
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ULONG(InterlockedIncrement(&m_references)); }
    ULONG STDMETHODCALLTYPE Release() override
    {
        const LONG left = InterlockedDecrement(&m_references);
        if (left == 0) delete this;
        return ULONG(left);
    }

    // IDispatch: the standard object's.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override { return m_standard->GetTypeInfoCount(count); }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override
    {
        return m_standard->GetTypeInfo(index, locale, info);
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT count, LCID locale, DISPID* ids) override
    {
        return m_standard->GetIDsOfNames(riid, names, count, locale, ids);
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID riid, LCID locale, WORD flags, DISPPARAMS* parameters,
                                     VARIANT* result, EXCEPINFO* exception, UINT* argumentError) override
    {
        return m_standard->Invoke(id, riid, locale, flags, parameters, result, exception, argumentError);
    }

    // What the program says.
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override
    {
        if (!name) return E_POINTER;
        if (!IsSelf(child)) return m_standard->get_accName(child, name);
        const Annotation* annotation = Find();
        if (annotation && !annotation->name.empty()) return Give(annotation->name, name);
        // An icon's text is its resource's number, not words.
        if (RoleOf(m_hwnd) == ROLE_SYSTEM_GRAPHIC) return Give({}, name);
        const HRESULT got = m_standard->get_accName(child, name);
        if (FAILED(got) || !*name || !IsStaticText(m_hwnd)) return got;
        const std::u16string_view whole(reinterpret_cast<const char16_t*>(*name), SysStringLen(*name));
        const std::u16string_view spoken = edge::SpokenText(whole);
        if (spoken.size() == whole.size()) return got;
        const std::wstring kept(reinterpret_cast<const wchar_t*>(spoken.data()), spoken.size());
        SysFreeString(*name);
        return Give(kept, name);
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override
    {
        if (!description) return E_POINTER;
        const Annotation* annotation = IsSelf(child) ? Find() : nullptr;
        if (annotation && !annotation->description.empty()) return Give(annotation->description, description);
        return m_standard->get_accDescription(child, description);
    }

    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override
    {
        if (!role) return E_POINTER;
        const long own = IsSelf(child) ? RoleOf(m_hwnd) : 0;
        if (!own) return m_standard->get_accRole(child, role);
        VariantInit(role);
        role->vt = VT_I4;
        role->lVal = own;
        return S_OK;
    }

    // The rest is the standard object's.
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override { return m_standard->get_accParent(parent); }
    HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override { return m_standard->get_accChildCount(count); }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override
    {
        return m_standard->get_accChild(child, object);
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override { return m_standard->get_accValue(child, value); }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override { return m_standard->get_accState(child, state); }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override { return m_standard->get_accHelp(child, help); }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, long* topic) override
    {
        return m_standard->get_accHelpTopic(file, child, topic);
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override
    {
        return m_standard->get_accKeyboardShortcut(child, shortcut);
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* child) override { return m_standard->get_accFocus(child); }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* children) override { return m_standard->get_accSelection(children); }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override
    {
        return m_standard->get_accDefaultAction(child, action);
    }
    HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override { return m_standard->accSelect(flags, child); }
    HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height, VARIANT child) override
    {
        return m_standard->accLocation(left, top, width, height, child);
    }
    HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override
    {
        return m_standard->accNavigate(direction, start, end);
    }
    HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* child) override { return m_standard->accHitTest(x, y, child); }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override { return m_standard->accDoDefaultAction(child); }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override { return m_standard->put_accName(child, name); }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override { return m_standard->put_accValue(child, value); }

private:
    ~AnnotatedAccessible() { m_standard->Release(); }

    // The window may have gone while a reader still holds the object.
    const Annotation* Find() const
    {
        return IsWindow(m_hwnd) ? static_cast<const Annotation*>(GetPropW(m_hwnd, kAnnotationProperty)) : nullptr;
    }
    static HRESULT Give(std::wstring_view text, BSTR* out)
    {
        *out = MakeBstr(text);
        return *out ? S_OK : S_FALSE;
    }

    HWND m_hwnd;
    IAccessible* m_standard;
    LONG m_references = 1;
};

LRESULT CALLBACK Annotated(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR data)
{
    if (message == WM_GETOBJECT && DWORD(lParam) == DWORD(OBJID_CLIENT)) {
        IAccessible* standard = nullptr;
        if (SUCCEEDED(CreateStdAccessibleObject(hwnd, OBJID_CLIENT, __uuidof(IAccessible), reinterpret_cast<void**>(&standard))) &&
            standard) {
            auto* annotated = new AnnotatedAccessible(hwnd, standard);
            const LRESULT result = LresultFromObject(__uuidof(IAccessible), wParam, annotated);
            annotated->Release();
            return result;
        }
    } else if (message == WM_NCDESTROY) {
        RemoveWindowSubclass(hwnd, Annotated, kSubclassId);
        RemovePropW(hwnd, kAnnotationProperty);
        delete reinterpret_cast<Annotation*>(data);
    }
    return DefSubclassProc(hwnd, message, wParam, lParam);
}

Annotation& AnnotationOf(HWND hwnd)
{
    if (auto* annotation = static_cast<Annotation*>(GetPropW(hwnd, kAnnotationProperty))) return *annotation;
    auto* annotation = new Annotation;
    SetPropW(hwnd, kAnnotationProperty, annotation);
    SetWindowSubclass(hwnd, Annotated, kSubclassId, reinterpret_cast<DWORD_PTR>(annotation));
    return *annotation;
}

}  // namespace

void ExposeToAccessibility(HWND window)
{
    AnnotationOf(window);
}

void AnnounceTextChange(HWND control, std::u16string_view before, std::u16string_view after)
{
    // A reader following a static text hears its new name; an edit's text is its value.
    if (IsStaticText(control)) {
        if (edge::SpokenText(before) != edge::SpokenText(after) && AnnotationOf(control).name.empty())
            NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, control, OBJID_CLIENT, CHILDID_SELF);
    } else if (IsClass(control, L"Edit") && before != after) {
        NotifyWinEvent(EVENT_OBJECT_VALUECHANGE, control, OBJID_CLIENT, CHILDID_SELF);
    }
}

}  // namespace platform::win32

namespace platform::backend {

using namespace platform::win32;

namespace {
// Keeps one of the window's texts and tells a listening reader when it changed.
void Annotate(Window& window, std::wstring Annotation::*field, std::u16string_view text, DWORD changeEvent)
{
    const std::wstring given(reinterpret_cast<const wchar_t*>(text.data()), text.size());
    std::wstring& kept = AnnotationOf(Hwnd(window)).*field;
    if (kept == given) return;
    kept = given;
    NotifyWinEvent(changeEvent, Hwnd(window), OBJID_CLIENT, CHILDID_SELF);
}
}  // namespace

void SetAccessibleName(Window& window, std::u16string_view name)
{
    Annotate(window, &Annotation::name, name, EVENT_OBJECT_NAMECHANGE);
}

void SetAccessibleDescription(Window& window, std::u16string_view description)
{
    Annotate(window, &Annotation::description, description, EVENT_OBJECT_DESCRIPTIONCHANGE);
}

}  // namespace platform::backend
