/*
 * Loads, measures and draws skin bitmaps, and buffers drawing off screen. Each drawing call
 * selects the bitmap into a temporary memory context.
 */
#include "login/controls/Drawing.h"

UniqueBitmap LoadSkinBitmap(HMODULE skin, int id)
{
    return UniqueBitmap(skin ? LoadBitmapA(skin, MAKEINTRESOURCEA(id)) : nullptr);
}

SIZE SizeOf(HBITMAP bitmap)
{
    // Zeroed so that a null bitmap measures 0 by 0.
    BITMAP description{};
    GetObjectA(bitmap, sizeof description, &description);
    return {description.bmWidth, description.bmHeight};
}

COLORREF PixelOf(HBITMAP bitmap, POINT at)
{
    const UniqueMemoryDC source(CreateCompatibleDC(nullptr));
    return SelectObject(source.get(), bitmap) ? GetPixel(source.get(), at.x, at.y) : RGB(0, 0, 0);
}

void DrawBitmap(HDC target, HBITMAP bitmap, POINT at, SIZE size, POINT from)
{
    const UniqueMemoryDC source(CreateCompatibleDC(target));
    if (SelectObject(source.get(), bitmap))
        BitBlt(target, at.x, at.y, size.cx, size.cy, source.get(), from.x, from.y, SRCCOPY);
}

void DrawBitmap(HDC target, HBITMAP bitmap, POINT at)
{
    DrawBitmap(target, bitmap, at, SizeOf(bitmap));
}

// The bitmap is made compatible with the target, because a new memory context starts out
// monochrome.
CMemoryDC::CMemoryDC(HDC target, const RECT& rect)
    : m_target(target), m_rect(rect),
      m_bitmap(CreateCompatibleBitmap(target, rect.right - rect.left, rect.bottom - rect.top)),
      m_context(CreateCompatibleDC(target))
{
    SelectObject(Get(), m_bitmap.get());
}

// The members go after this copy, the context before the bitmap, which cannot be deleted while
// still selected.
CMemoryDC::~CMemoryDC()
{
    BitBlt(m_target, m_rect.left, m_rect.top, m_rect.right - m_rect.left, m_rect.bottom - m_rect.top, Get(),
           m_rect.left, m_rect.top, SRCCOPY);
}
