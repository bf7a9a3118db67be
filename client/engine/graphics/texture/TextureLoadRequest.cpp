/*
 * Checks a DDS file against its own layout, borrows a pooled texture of that shape and fills its
 * levels.
 */
#include "client/engine/graphics/texture/TextureLoadRequest.h"

#include "client/engine/graphics/format/DdsFile.h"
#include "client/engine/graphics/texture/TextureLoader.h"
#include "client/engine/graphics/texture/TexturePool.h"

CTextureLoadRequest::~CTextureLoadRequest()
{
    CTexturePool::PutBack(std::move(m_texture));
}

bool CTextureLoadRequest::Finish()
{
    if (!GetBuffer())
        return false;
    const ByteView file = GetBuffer()->Data();
    const std::optional<TextureLayout> layout = ReadDdsLayout(file, DdsFormats::Basic);
    if (!layout || IsDdsCut(file, *layout))
        return false;

    // The pool matches formats exactly, so the device's fallback has to be chosen before asking
    // it.
    const D3DFORMAT format = ChooseTextureFormat(CTexturePool::GetDevice(), layout->format);
    // Kept even when filling fails, so the destructor still returns it.
    m_texture = CTexturePool::Get(layout->width, layout->height, layout->levelCount, format);
    return SUCCEEDED(LoadAllMipSurfaces(m_texture.Get(), *layout, GetDdsTexels(file)));
}
