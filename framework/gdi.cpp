/*
 * Implements fonts, bitmaps and device contexts as state holders over the backend.
 * CreateFontIndirect and LoadBitmap obtain the backend's object and keep it behind the handle
 * class, while a CDC keeps a painter and bare pointers to the selected objects in its DcState. A
 * picture reaches the screen by being loaded into a CBitmap, selected into a memory context and
 * copied by BitBlt into a context that has a painter. CPaintDC takes that painter from the window
 * being painted; without one, the drawing calls return without drawing.
 */
#include "framework/gdi.h"

#include "framework/gdi_data.h"
#include "framework/dispatch.h"
#include "framework/window.h"
#include "framework/wnd.h"

#include <cmath>
#include <cstdlib>
#include <utility>

namespace backend = platform::backend;
using platform::detail::BitmapData;
using platform::detail::DcState;
using platform::detail::FontData;

namespace {
// Layout and fonts work in device-independent pixels at 96 per inch; the backend scales
// for dense screens.
constexpr int kLogicalDpi = 96;
}  // namespace

// Constructor and destructor are defined here because unique_ptr needs the complete FontData,
// which the public header only declares.
CFont::CFont() = default;
CFont::~CFont() = default;

BOOL CFont::CreatePointFont(int pointSize, const char16_t* faceName, CDC*)
{
    LOGFONT lf;
    // An inch has 720 tenths of a point, so a pointSize of 90 gives 96 * 90 / 720 = 12, stored as
    // -12 to mark a character height.
    lf.lfHeight = -int(std::lround(double(kLogicalDpi) * pointSize / 720.0));
    lf.lfFaceName = CString(faceName);
    return CreateFontIndirect(lf);
}

BOOL CFont::CreateFontIndirect(const LOGFONT& logFont)
{
    auto data = std::make_unique<FontData>();
    data->logFont = logFont;
    data->native = backend::ResolveFont(logFont.lfFaceName.View(), std::abs(logFont.lfHeight), logFont.lfWeight,
                                        logFont.lfItalic != 0);
    // Replaces and frees any font data held before, so a pointer obtained earlier from Data() is
    // dead after this.
    m_data = std::move(data);
    return TRUE;
}

BOOL CFont::GetLogFont(LOGFONT* logFont) const
{
    if (!m_data || !logFont) return FALSE;
    *logFont = m_data->logFont;
    return TRUE;
}

BOOL CFont::DeleteObject()
{
    const bool had = m_data != nullptr;
    m_data.reset();
    return had;
}

CBitmap::CBitmap() = default;
CBitmap::~CBitmap() = default;

BOOL CBitmap::LoadBitmap(UINT id)
{
    auto picture = backend::LoadResourcePicture(id);
    if (!picture) return FALSE;
    // A failed load has already returned, so the bitmap keeps its former picture in that case.
    m_data = std::make_unique<BitmapData>(BitmapData{std::move(picture)});
    return TRUE;
}

BOOL CBitmap::DeleteObject()
{
    const bool had = m_data != nullptr;
    m_data.reset();
    return had;
}

CDC::CDC() : m_state(std::make_unique<DcState>()) {}
CDC::~CDC() = default;

BOOL CDC::CreateCompatibleDC(CDC*)
{
    // A memory context draws nothing itself; it only lends its bitmap to BitBlt.
    return TRUE;
}

BOOL CDC::DeleteDC()
{
    *m_state = DcState();
    return TRUE;
}

CFont* CDC::SelectObject(CFont* font)
{
    // The context stores the pointer without owning it, so the font must outlive its selection;
    // callers can restore the returned one.
    CFont* previous = m_state->font;
    m_state->font = font;
    return previous;
}

CBitmap* CDC::SelectObject(CBitmap* bitmap)
{
    CBitmap* previous = m_state->bitmap;
    m_state->bitmap = bitmap;
    return previous;
}

COLORREF CDC::SetTextColor(COLORREF color)
{
    return std::exchange(m_state->textColor, color);
}

int CDC::SetBkMode(int mode)
{
    return std::exchange(m_state->bkMode, mode);
}

BOOL CDC::BitBlt(int x, int y, int width, int height, CDC* source, int xSource, int ySource, DWORD rop)
{
    // The source needs a selected bitmap but no painter, which is why a memory context works here.
    if (rop != SRCCOPY || !m_state->painter || !source || !source->m_state->bitmap) return FALSE;
    const BitmapData* bitmap = source->m_state->bitmap->Data();
    if (!bitmap || !bitmap->picture) return FALSE;
    backend::DrawPicture(*m_state->painter, *bitmap->picture, x, y, width, height, xSource, ySource);
    return TRUE;
}

BOOL CDC::DrawIcon(int x, int y, HICON icon)
{
    if (!m_state->painter || !icon) return FALSE;
    backend::DrawIconAt(*m_state->painter, *icon, x, y, GetSystemMetrics(SM_CXICON));
    return TRUE;
}

void CDC::FillSolidRect(LPCRECT rect, COLORREF color)
{
    if (!m_state->painter || !rect) return;
    backend::FillRect(*m_state->painter, {rect->left, rect->top, rect->right, rect->bottom}, color);
}

void CDC::FillRectWithBitmap(LPCRECT rect, CBitmap* bitmap)
{
    if (!m_state->painter || !rect || !bitmap || !bitmap->Data() || !bitmap->Data()->picture) return;
    backend::TilePicture(*m_state->painter, *bitmap->Data()->picture, {rect->left, rect->top, rect->right, rect->bottom});
}

CPaintDC::CPaintDC(CWnd* wnd)
{
    // Only a dialog's paint has a painter; the first context of a paint erases first.
    platform::detail::Window* window = wnd ? wnd->m_hWnd : nullptr;
    if (!window || window->Kind() != platform::detail::WindowKind::Dialog || !window->painting) return;
    State().painter = window->painting;
    if (!window->erased) {
        // Set before sending, so that a handler that opens another CPaintDC on this window does
        // not start a second erase.
        window->erased = true;
        // The cast to CDC* comes before the one to WPARAM because the EraseBkgnd thunk turns the
        // number straight back into a CDC*.
        platform::detail::Send(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(static_cast<CDC*>(this)));
    }
}

HGDIOBJ GetStockObject(int object)
{
    return object == NULL_BRUSH ? backend::HollowBrush() : nullptr;
}

int GetSystemMetrics(int index)
{
    switch (index) {
    case SM_CXICON:
    case SM_CYICON: return platform::backend::kIconPixels;
    default: return 0;
    }
}
