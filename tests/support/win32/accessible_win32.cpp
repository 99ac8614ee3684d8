#include "tests/support/accessible.h"

#include "framework/win32/native.h"

#include <oleacc.h>

namespace accessible {

namespace {
std::u16string Text(platform::detail::Window& window, bool name)
{
    // The window hands its object out through COM, as the program's thread does once its
    // event loop has started; asked with WM_GETOBJECT, as the system asks for a reader.
    static const HRESULT com = CoInitialize(nullptr);
    (void)com;
    const LRESULT result = SendMessageW(platform::win32::Hwnd(window), WM_GETOBJECT, 0, LPARAM(DWORD(OBJID_CLIENT)));
    IAccessible* object = nullptr;
    std::u16string text;
    if (SUCCEEDED(ObjectFromLresult(result, __uuidof(IAccessible), 0, reinterpret_cast<void**>(&object))) && object) {
        VARIANT self;
        VariantInit(&self);
        self.vt = VT_I4;
        self.lVal = CHILDID_SELF;
        BSTR got = nullptr;
        if (SUCCEEDED(name ? object->get_accName(self, &got) : object->get_accDescription(self, &got)) && got) {
            text = reinterpret_cast<const char16_t*>(got);
            SysFreeString(got);
        }
        object->Release();
    }
    return text;
}
}  // namespace

std::u16string Name(platform::detail::Window& window) { return Text(window, true); }
std::u16string Description(platform::detail::Window& window) { return Text(window, false); }

}  // namespace accessible
