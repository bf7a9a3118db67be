#pragma once

#include "common/platform/Handles.h"

using UniqueBitmap = UniqueGdiObject<HBITMAP>;

/// Null when the library or the bitmap is missing, which the functions below take as an empty picture.
UniqueBitmap LoadSkinBitmap(HMODULE skin, int id);
SIZE SizeOf(HBITMAP bitmap);
COLORREF PixelOf(HBITMAP bitmap, POINT at);

void DrawBitmap(HDC target, HBITMAP bitmap, POINT at, SIZE size, POINT from = {});
void DrawBitmap(HDC target, HBITMAP bitmap, POINT at = {});

/// An off-screen context that is copied to the target when it goes. What is drawn must cover the rectangle.
class CMemoryDC
{
public:
    CMemoryDC(HDC target, const RECT& rect);
    ~CMemoryDC();

    HDC Get() const { return m_context.get(); }

private:
    HDC m_target;
    RECT m_rect;
    UniqueBitmap m_bitmap;
    UniqueMemoryDC m_context;
};

/// Answers WM_PAINT: calls `draw` with an off-screen context and the client rectangle.
template <typename Draw>
void PaintBuffered(HWND window, Draw draw)
{
    PAINTSTRUCT paint;
    RECT client;
    GetClientRect(window, &client);
    draw(CMemoryDC(BeginPaint(window, &paint), client).Get(), client);
    EndPaint(window, &paint);
}
