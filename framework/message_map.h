// Static message maps: one ordered table per class, chained to its base class's table.
// Each entry holds a thunk instantiated for the exact handler, so a handler with the
// wrong signature stops the build with a message naming the entry.
#pragma once

#include "framework/wintypes.h"

#include <type_traits>

class CCmdTarget;
class CDC;
class CWnd;

using AfxThunk = LRESULT (*)(CCmdTarget* target, WPARAM wParam, LPARAM lParam);

// The ON_ macros fill this by position, so the field order must match theirs.
struct AFX_MSGMAP_ENTRY {
    UINT nMessage;  // WM_*; WM_NULL ends the table
    UINT nCode;     // WM_COMMAND only: the notification code
    UINT nID;       // WM_COMMAND only: the control or command id
    AfxThunk pfn;
};

struct AFX_MSGMAP {
    // The link is a function rather than a map's address, so each map is built on first use and
    // the start-up order of source files does not matter.
    const AFX_MSGMAP* (*pfnGetBaseMap)();  // null for the root
    const AFX_MSGMAP_ENTRY* lpEntries;
};

// The thunks static_cast from this type down to the handler's class, which the language forbids
// through a virtual base; derive from it non-virtually.
class CCmdTarget {
public:
    CCmdTarget() = default;
    CCmdTarget(const CCmdTarget&) = delete;
    CCmdTarget& operator=(const CCmdTarget&) = delete;
    virtual ~CCmdTarget() = default;

    // Virtual, so that a lookup begun in base-class code still starts at the table of the object's
    // actual class.
    virtual const AFX_MSGMAP* GetMessageMap() const;

    // The first entry for the message, searching this class's table and then each base's.
    const AFX_MSGMAP_ENTRY* FindMessageEntry(UINT message, UINT code = 0, UINT id = 0) const;

    // Runs the command's handler if a table has one.
    virtual BOOL OnCmdMsg(UINT id, UINT code);

protected:
    // Static, so that END_MESSAGE_MAP can take its address as the derived map's base link without
    // an object.
    static const AFX_MSGMAP* GetThisMessageMap();
};

namespace platform::msgmap {

// Splits a member pointer's type: for void (C::*)(UINT), Class is C and Signature is void(UINT).
template <class>
struct MemberOf;
template <class C, class Sig>
struct MemberOf<Sig C::*> {
    using Class = C;
    using Signature = Sig;
};

// The match is exact, return type and const included. The class is not compared, so a handler
// inherited from a base, whose pointer names that base, is accepted.
template <auto F, class Sig>
constexpr bool kHandlerHas = std::is_member_function_pointer_v<decltype(F)> &&
                             std::is_same_v<typename MemberOf<decltype(F)>::Signature, Sig>;

// Serves paint, close and the command entries. The unchecked cast to T holds because the entry was
// found through the object's own map chain, which makes the object a T or something derived from
// it.
template <class T, auto F>
LRESULT Void(CCmdTarget* t, WPARAM, LPARAM)
{
    static_assert(kHandlerHas<F, void()>, "this entry needs a handler void f()");
    (static_cast<T*>(t)->*F)();
    return 0;
}

template <class T, auto F>
LRESULT Timer(CCmdTarget* t, WPARAM w, LPARAM)
{
    static_assert(kHandlerHas<F, void(UINT_PTR)>, "ON_WM_TIMER needs void OnTimer(UINT_PTR)");
    (static_cast<T*>(t)->*F)(UINT_PTR(w));
    return 0;
}

// The handler's BOOL becomes the message result. The w value must have been made from a CDC*, as
// CPaintDC does.
template <class T, auto F>
LRESULT EraseBkgnd(CCmdTarget* t, WPARAM w, LPARAM)
{
    static_assert(kHandlerHas<F, BOOL(CDC*)>, "ON_WM_ERASEBKGND needs BOOL OnEraseBkgnd(CDC*)");
    return (static_cast<T*>(t)->*F)(reinterpret_cast<CDC*>(w));
}

// The third argument is CTLCOLOR_STATIC for every control, so a handler has to tell controls apart
// by the CWnd. The brush travels back as an LRESULT, which the sender must cast again.
template <class T, auto F>
LRESULT CtlColor(CCmdTarget* t, WPARAM w, LPARAM l)
{
    static_assert(kHandlerHas<F, HBRUSH(CDC*, CWnd*, UINT)>,
                  "ON_WM_CTLCOLOR needs HBRUSH OnCtlColor(CDC*, CWnd*, UINT)");
    return reinterpret_cast<LRESULT>(
        (static_cast<T*>(t)->*F)(reinterpret_cast<CDC*>(w), reinterpret_cast<CWnd*>(l), CTLCOLOR_STATIC));
}

template <class T, auto F>
LRESULT SysCommand(CCmdTarget* t, WPARAM w, LPARAM l)
{
    static_assert(kHandlerHas<F, void(UINT, LPARAM)>, "ON_WM_SYSCOMMAND needs void OnSysCommand(UINT, LPARAM)");
    (static_cast<T*>(t)->*F)(UINT(w), l);
    return 0;
}

template <class T, auto F>
LRESULT QueryDragIcon(CCmdTarget* t, WPARAM, LPARAM)
{
    static_assert(kHandlerHas<F, HCURSOR()>, "ON_WM_QUERYDRAGICON needs HCURSOR OnQueryDragIcon()");
    return reinterpret_cast<LRESULT>((static_cast<T*>(t)->*F)());
}

// The low word of l becomes the second argument and the next 16 bits the third: 0x00010002 arrives
// as 2 and 1.
template <class T, auto F>
LRESULT KeyDown(CCmdTarget* t, WPARAM w, LPARAM l)
{
    static_assert(kHandlerHas<F, void(UINT, UINT, UINT)>, "ON_WM_KEYDOWN needs void OnKeyDown(UINT, UINT, UINT)");
    (static_cast<T*>(t)->*F)(UINT(w), UINT(l & 0xFFFF), UINT((l >> 16) & 0xFFFF));
    return 0;
}

// Width is the low word and height the high one: 0x00C80140 gives 320 and 200. Masking keeps both
// within 0 to 65535.
template <class T, auto F>
LRESULT Size(CCmdTarget* t, WPARAM w, LPARAM l)
{
    static_assert(kHandlerHas<F, void(UINT, int, int)>, "ON_WM_SIZE needs void OnSize(UINT, int, int)");
    (static_cast<T*>(t)->*F)(UINT(w), int(l & 0xFFFF), int((l >> 16) & 0xFFFF));
    return 0;
}

}  // namespace platform::msgmap

// The macro ends in private:, so members declared after it are private until another access label.
#define DECLARE_MESSAGE_MAP()                         \
protected:                                            \
    static const AFX_MSGMAP* GetThisMessageMap();     \
    const AFX_MSGMAP* GetMessageMap() const override; \
                                                      \
private:

// clang-format off
#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                       \
    const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
    const AFX_MSGMAP* theClass::GetThisMessageMap()                                  \
    {                                                                                 \
        using ThisClass [[maybe_unused]] = theClass;                                  \
        using TheBaseClass = baseClass;                                               \
        static const AFX_MSGMAP_ENTRY entries[] = {

// Each entry macro brings its own trailing comma, so entries are listed without separators and the
// terminator follows directly. If the named base has no map of its own, GetThisMessageMap resolves
// to the nearest inherited one and the chain stays whole.
#define END_MESSAGE_MAP()                                                   \
    {WM_NULL, 0, 0, nullptr}                                                \
    }                                                                       \
    ;                                                                       \
    static const AFX_MSGMAP map = {&TheBaseClass::GetThisMessageMap, entries}; \
    return &map;                                                            \
    }
// clang-format on

#define ON_WM_TIMER() {WM_TIMER, 0, 0, &::platform::msgmap::Timer<ThisClass, &ThisClass::OnTimer>},
// The ON_WM_ macros fix the handler's name, so the class must have a member called exactly OnPaint
// here.
#define ON_WM_PAINT() {WM_PAINT, 0, 0, &::platform::msgmap::Void<ThisClass, &ThisClass::OnPaint>},
#define ON_WM_CLOSE() {WM_CLOSE, 0, 0, &::platform::msgmap::Void<ThisClass, &ThisClass::OnClose>},
#define ON_WM_ERASEBKGND() \
    {WM_ERASEBKGND, 0, 0, &::platform::msgmap::EraseBkgnd<ThisClass, &ThisClass::OnEraseBkgnd>},
#define ON_WM_CTLCOLOR() {WM_CTLCOLOR, 0, 0, &::platform::msgmap::CtlColor<ThisClass, &ThisClass::OnCtlColor>},
#define ON_WM_SYSCOMMAND() \
    {WM_SYSCOMMAND, 0, 0, &::platform::msgmap::SysCommand<ThisClass, &ThisClass::OnSysCommand>},
#define ON_WM_QUERYDRAGICON() \
    {WM_QUERYDRAGICON, 0, 0, &::platform::msgmap::QueryDragIcon<ThisClass, &ThisClass::OnQueryDragIcon>},
// FindMessageEntry compares codes exactly, so this entry answers only to code 0. The second
// argument must be a member pointer such as &ThisClass::OnSomething, since it is used as a
// template argument.
#define ON_COMMAND(id, memberFxn) {WM_COMMAND, 0, UINT(id), &::platform::msgmap::Void<ThisClass, memberFxn>},
#define ON_BN_CLICKED(id, memberFxn) \
    {WM_COMMAND, BN_CLICKED, UINT(id), &::platform::msgmap::Void<ThisClass, memberFxn>},
#define ON_EN_UPDATE(id, memberFxn) \
    {WM_COMMAND, EN_UPDATE, UINT(id), &::platform::msgmap::Void<ThisClass, memberFxn>},
#define ON_CBN_SELCHANGE(id, memberFxn) \
    {WM_COMMAND, CBN_SELCHANGE, UINT(id), &::platform::msgmap::Void<ThisClass, memberFxn>},
#define ON_STN_DBLCLK(id, memberFxn) \
    {WM_COMMAND, STN_DBLCLK, UINT(id), &::platform::msgmap::Void<ThisClass, memberFxn>},
#define ON_WM_KEYDOWN() {WM_KEYDOWN, 0, 0, &::platform::msgmap::KeyDown<ThisClass, &ThisClass::OnKeyDown>},
#define ON_WM_SIZE() {WM_SIZE, 0, 0, &::platform::msgmap::Size<ThisClass, &ThisClass::OnSize>},
