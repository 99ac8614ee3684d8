/*
 * Implements the GDI-style font, bitmap and device-context classes on top of Qt. Fonts and bitmaps
 * hold their Qt data in m_data, which stays null until a create or load call succeeds. A device
 * context keeps its painter, selected objects and text settings in a DcState. The CPaintDC
 * constructor hands itself to the dialog's widget to begin painting, and the drawing calls then go
 * through the state's painter, doing nothing when there is none. To draw a bitmap, a caller
 * selects it into a second CDC, which BitBlt takes as its source.
 */
#include "ui/platform/gdi.h"

#include "ui/platform/detail/dialog_widget.h"
#include "ui/platform/detail/drawing.h"
#include "ui/platform/detail/qt_text.h"
#include "ui/platform/detail/window.h"
#include "ui/platform/font_substitutes.h"
#include "ui/platform/resources.h"
#include "ui/platform/wnd.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPaintEngine>
#include <QPalette>

#include <cmath>

namespace platform::detail {

HBRUSH DialogBrush()
{
    static BrushData brush;
    // The colour is read again on each call, so a changed palette reaches callers through the one
    // shared brush.
    brush.color = QApplication::palette().color(QPalette::Window);
    return &brush;
}

}  // namespace platform::detail

using platform::detail::BitmapData;
using platform::detail::DcState;
using platform::detail::FontData;

namespace {
// Layout and fonts work in device-independent pixels at 96 per inch; the device pixel
// ratio takes care of dense screens.
constexpr int kLogicalDpi = 96;
}  // namespace

CFont::CFont() = default;
CFont::~CFont() = default;

BOOL CFont::CreatePointFont(int pointSize, const char16_t* faceName, CDC*)
{
    LOGFONT lf;
    // pointSize is in tenths of a point and an inch has 72 points, so 90 gives 96 * 90 / 720 = 12
    // pixels, stored as -12. The sign marks a character height; CreateFontIndirect uses the
    // absolute value.
    lf.lfHeight = -int(std::lround(double(kLogicalDpi) * pointSize / 720.0));
    lf.lfFaceName = CString(faceName);
    return CreateFontIndirect(lf);
}

BOOL CFont::CreateFontIndirect(const LOGFONT& logFont)
{
    auto data = std::make_unique<FontData>();
    data->logFont = logFont;
    data->font = platform::ResolveFace(platform::detail::ToQString(logFont.lfFaceName), std::abs(logFont.lfHeight),
                                       logFont.lfWeight);
    data->font.setItalic(logFont.lfItalic != 0);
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
    const platform::FileResource* file = platform::FindFile(platform::FileKind::Bitmap, int(id));
    if (!file) return FALSE;
    auto picture = platform::detail::SharePicture(file->data, file->data2x);
    // Either failure leaves m_data alone, so a bitmap loaded earlier stays in place.
    if (!picture) return FALSE;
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
    CFont* previous = m_state->font;
    // Only the pointer is kept, so a selected font has to outlive its use here. The previous one
    // is returned so that a caller can put it back.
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
COLORREF CDC::GetTextColor() const { return m_state->textColor; }

int CDC::SetBkMode(int mode)
{
    return std::exchange(m_state->bkMode, mode);
}
int CDC::GetBkMode() const { return m_state->bkMode; }

BOOL CDC::BitBlt(int x, int y, int width, int height, CDC* source, int xSource, int ySource, DWORD rop)
{
    // The target needs a painter; the source needs only a selected bitmap that has been loaded.
    if (rop != SRCCOPY || !m_state->painter || !source || !source->m_state->bitmap) return FALSE;
    const BitmapData* bitmap = source->m_state->bitmap->Data();
    if (!bitmap) return FALSE;
    platform::detail::DrawPicture(*m_state->painter, *bitmap->picture, QRect(xSource, ySource, width, height),
                                  QPoint(x, y), m_state->area);
    return TRUE;
}

BOOL CDC::DrawIcon(int x, int y, HICON icon)
{
    if (!m_state->painter || !icon) return FALSE;
    const int size = GetSystemMetrics(SM_CXICON);
    icon->icon.paint(m_state->painter, QRect(x, y, size, size));
    return TRUE;
}

void CDC::FillSolidRect(LPCRECT rect, COLORREF color)
{
    if (!m_state->painter || !rect) return;
    // A QRect built from two points includes both, while a RECT leaves out its right and bottom
    // edges: left 0 and right 10 become columns 0 to 9.
    m_state->painter->fillRect(QRect(QPoint(rect->left, rect->top), QPoint(rect->right - 1, rect->bottom - 1)),
                               platform::detail::ToQColor(color));
}

CPaintDC::CPaintDC(CWnd* wnd)
{
    if (auto* dialog = platform::detail::DialogWidget::Of(wnd ? wnd->m_hWnd : nullptr))
        dialog->BeginPaint(*this);
}

HGDIOBJ GetStockObject(int object)
{
    static const BrushData hollow{true, QColor()};
    return object == NULL_BRUSH ? &hollow : nullptr;
}

int GetSystemMetrics(int index)
{
    switch (index) {
    case SM_CXICON:
    case SM_CYICON: return 32;
    default: return 0;
    }
}
