// Drawing objects: device contexts over the backend's painter, fonts, bitmaps, brushes.
#pragma once

#include "framework/cstring.h"
#include "framework/geometry.h"
#include "framework/wintypes.h"

#include <memory>

class CDC;
class CWnd;
namespace platform::detail {
struct FontData;
struct BitmapData;
struct DcState;
}  // namespace platform::detail

struct LOGFONT {
    LONG lfHeight = 0;  // negative: character height in pixels
    LONG lfWeight = 0;  // 0: the face's default
    BYTE lfItalic = 0;
    CString lfFaceName;
};

class CGdiObject {
public:
    CGdiObject() = default;
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;
    virtual ~CGdiObject() = default;
    virtual BOOL DeleteObject() = 0;
};

class CFont : public CGdiObject {
public:
    CFont();
    ~CFont() override;
    // A font of `pointSize` tenths of a point on the screen.
    BOOL CreatePointFont(int pointSize, const char16_t* faceName, CDC* dc = nullptr);
    BOOL CreateFontIndirect(const LOGFONT& logFont);
    BOOL GetLogFont(LOGFONT* logFont) const;
    BOOL DeleteObject() override;

    const platform::detail::FontData* Data() const { return m_data.get(); }

private:
    std::unique_ptr<platform::detail::FontData> m_data;
};

class CBitmap : public CGdiObject {
public:
    CBitmap();
    ~CBitmap() override;
    BOOL LoadBitmap(UINT id);
    BOOL DeleteObject() override;

    const platform::detail::BitmapData* Data() const { return m_data.get(); }

private:
    std::unique_ptr<platform::detail::BitmapData> m_data;
};

using HDC = CDC*;

class CDC {
public:
    CDC();
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;
    virtual ~CDC();

    HDC GetSafeHdc() { return this; }

    // A memory context whose surface is the bitmap selected into it.
    BOOL CreateCompatibleDC(CDC* dc);
    BOOL DeleteDC();

    CFont* SelectObject(CFont* font);
    CBitmap* SelectObject(CBitmap* bitmap);

    COLORREF SetTextColor(COLORREF color);
    int SetBkMode(int mode);

    // Copies a `width` × `height` block from `source` at (xSource, ySource) to (x, y).
    BOOL BitBlt(int x, int y, int width, int height, CDC* source, int xSource, int ySource, DWORD rop);
    BOOL DrawIcon(int x, int y, HICON icon);
    void FillSolidRect(LPCRECT rect, COLORREF color);
    // The bitmap repeated over the rectangle from the window's origin, as a pattern brush.
    void FillRectWithBitmap(LPCRECT rect, CBitmap* bitmap);

    platform::detail::DcState& State() const { return *m_state; }

private:
    std::unique_ptr<platform::detail::DcState> m_state;
};

// The context of one paint message; opening it erases the invalid area first.
class CPaintDC : public CDC {
public:
    explicit CPaintDC(CWnd* wnd);
};

HGDIOBJ GetStockObject(int object);
int GetSystemMetrics(int index);
