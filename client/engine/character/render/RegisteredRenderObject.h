#pragma once

#include "client/engine/graphics/device/Direct3D.h"

#include <cstdint>

/// Something that the character passes draw once per frame, whoever owns it: blade trails and other translucent
/// parts. Every live instance is on one list, in construction order. Main thread only.
///
/// The owner sets the public fields directly. An object made with `keepOutOfPasses` (skins, attachment meshes) is on
/// the list all the same, but the registered passes leave it to its owner's own drawing.
class CRegisteredRenderObject
{
public:
    explicit CRegisteredRenderObject(bool keepOutOfPasses);
    CRegisteredRenderObject(const CRegisteredRenderObject&) = delete;
    CRegisteredRenderObject& operator=(const CRegisteredRenderObject&) = delete;
    virtual ~CRegisteredRenderObject();

    /// Whether the object is hidden; the passes skip it while it is.
    virtual bool GetFlag() const { return m_hidden != 0; }
    /// The plain draw, with the texture and material that the pass has set.
    virtual void Render() {}
    /// The draw of the additive pass, with the object's own blend factors.
    virtual void RenderAdditive() {}
    /// Whether the additive pass draws the object too.
    virtual bool IsAdditive() const { return false; }

    bool IsKeptOutOfPasses() const { return m_keepOutOfPasses; }

    /// The first registered object and the next after this one, in construction order.
    static CRegisteredRenderObject* GetFirst() { return s_first; }
    CRegisteredRenderObject* GetNext() const { return m_next; }

    int32_t m_sourceBlend = D3DBLEND_SRCALPHA;
    int32_t m_destinationBlend = D3DBLEND_ONE;
    uint8_t m_hidden = 0;
    /// Borrowed; null for none.
    IDirect3DBaseTexture8* m_texture = nullptr;
    int32_t m_level = 0;
    float m_alpha = 1.0f;

private:
    const bool m_keepOutOfPasses;
    CRegisteredRenderObject* m_previous = nullptr;
    CRegisteredRenderObject* m_next = nullptr;

    static inline CRegisteredRenderObject* s_first = nullptr;
    static inline CRegisteredRenderObject* s_last = nullptr;
};
