/*
 * Draws the registered objects in two passes that share static lists. RenderRegisteredObjects
 * walks the registry, fills both lists and draws the plain one with alpha blending.
 * RenderRegisteredAdditive draws what that walk collected, so it must run after it. Both sort by
 * texture and track the bound texture to save changes.
 */
#include "client/engine/character/render/RegisteredPasses.h"

#include "client/engine/character/render/RegisteredRenderObject.h"
#include "client/engine/graphics/device/DeviceStates.h"
#include "client/engine/graphics/device/StateScope.h"

#include <algorithm>
#include <vector>

namespace
{
// Kept from frame to frame so that the passes allocate nothing once they have grown.
std::vector<CRegisteredRenderObject*> s_plain;
// Borrowed pointers: an object collected by the plain pass must live until the additive pass has
// drawn it.
std::vector<CRegisteredRenderObject*> s_additive;

void SortByTexture(std::vector<CRegisteredRenderObject*>& objects)
{
    std::sort(objects.begin(), objects.end(), [](const CRegisteredRenderObject* a, const CRegisteredRenderObject* b) {
        // std::less gives a total order even for pointers to unrelated objects, which a plain `<`
        // does not promise. Objects that share a texture may end up in any order among themselves.
        return std::less<>()(a->m_texture, b->m_texture);
    });
}

D3DMATERIAL8 MakeMaterial(float diffuse, float ambient)
{
    D3DMATERIAL8 material{};
    material.Diffuse = {diffuse, diffuse, diffuse, 1};
    material.Ambient = {ambient, ambient, ambient, 1};
    material.Emissive = {0, 0, 0, 1};
    return material;
}

void SetTextureWhenChanged(IDirect3DDevice8* device, const CRegisteredRenderObject& object,
                           IDirect3DBaseTexture8*& current)
{
    // `current` must match what stage 0 holds, so callers start with both null, and an object's
    // drawing must leave stage 0 as it found it. An object without a texture changes neither.
    if (object.m_texture && object.m_texture != current)
    {
        device->SetTexture(0, object.m_texture);
        current = object.m_texture;
    }
}
} // namespace

void RenderRegisteredObjects(IDirect3DDevice8* device)
{
    s_plain.clear();
    s_additive.clear();
    for (CRegisteredRenderObject* object = CRegisteredRenderObject::GetFirst(); object; object = object->GetNext())
    {
        // Hidden objects are filtered only here; one hidden between the passes is still drawn by
        // the additive pass.
        if (object->GetFlag() || object->IsKeptOutOfPasses())
            continue;
        s_plain.push_back(object);
        // An additive object is on both lists and so gets both draws.
        if (object->IsAdditive())
            s_additive.push_back(object);
    }
    SortByTexture(s_plain);

    CStateScope states(device);
    states.SetRenderStates({{D3DRS_AMBIENT, 0xFF808080},
                            {D3DRS_ALPHABLENDENABLE, TRUE},
                            {D3DRS_ALPHATESTENABLE, TRUE},
                            {D3DRS_SRCBLEND, D3DBLEND_SRCALPHA},
                            {D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA}});
    // Alpha is the product of diffuse and texture alpha: 0.5 on a texel of 0.5 gives 0.25.
    states.SetStageStates({{0, D3DTSS_ALPHAOP, D3DTOP_MODULATE},
                           {0, D3DTSS_ALPHAARG1, D3DTA_DIFFUSE},
                           {0, D3DTSS_ALPHAARG2, D3DTA_TEXTURE},
                           {1, D3DTSS_ALPHAOP, D3DTOP_DISABLE}});
    device->SetTexture(0, nullptr);

    D3DMATERIAL8 material = MakeMaterial(1, 1);
    IDirect3DBaseTexture8* current = nullptr;
    for (CRegisteredRenderObject* object : s_plain)
    {
        SetTextureWhenChanged(device, *object, current);
        // One material serves all objects; only its alpha differs from one to the next.
        material.Diffuse.a = object->m_alpha;
        device->SetMaterial(&material);
        object->Render();
    }
    // The device holds a reference to a bound texture, so the last one is let go here.
    device->SetTexture(0, nullptr);
}

void RenderRegisteredAdditive(IDirect3DDevice8* device)
{
    // The material is not a render state, so it is saved and put back by hand.
    D3DMATERIAL8 savedMaterial{};
    device->GetMaterial(&savedMaterial);
    {
        CStateScope states(device);
        // Depth writes are off so that these surfaces do not hide one another, and culling is off
        // so that both sides show. The blend adds to the frame: a colour of 0.4 at alpha 0.5 adds
        // 0.2.
        states.SetRenderStates({{D3DRS_AMBIENT, 0x00808080},
                                {D3DRS_ZWRITEENABLE, FALSE},
                                {D3DRS_LIGHTING, FALSE},
                                {D3DRS_CULLMODE, D3DCULL_NONE},
                                {D3DRS_ALPHABLENDENABLE, TRUE},
                                {D3DRS_ALPHATESTENABLE, FALSE},
                                {D3DRS_SRCBLEND, D3DBLEND_SRCALPHA},
                                {D3DRS_DESTBLEND, D3DBLEND_ONE}});
        states.SetStageStates({{0, D3DTSS_COLOROP, D3DTOP_MODULATE},
                               {0, D3DTSS_COLORARG1, D3DTA_TEXTURE},
                               {0, D3DTSS_COLORARG2, D3DTA_DIFFUSE},
                               {1, D3DTSS_COLOROP, D3DTOP_DISABLE},
                               {0, D3DTSS_ALPHAOP, D3DTOP_MODULATE},
                               {0, D3DTSS_ALPHAARG1, D3DTA_DIFFUSE},
                               {0, D3DTSS_ALPHAARG2, D3DTA_TEXTURE},
                               {1, D3DTSS_ALPHAOP, D3DTOP_DISABLE}});
        // Sorted in place and not cleared afterwards: the list stays until the next plain pass
        // refills it.
        SortByTexture(s_additive);
        device->SetTexture(0, nullptr);

        D3DMATERIAL8 material = MakeMaterial(1.6f, 0.4f);
        IDirect3DBaseTexture8* current = nullptr;
        for (CRegisteredRenderObject* object : s_additive)
        {
            SetTextureWhenChanged(device, *object, current);
            // Set for each object, since the order by texture says nothing about the blend
            // factors.
            device->SetRenderState(D3DRS_SRCBLEND, object->m_sourceBlend);
            device->SetRenderState(D3DRS_DESTBLEND, object->m_destinationBlend);
            material.Diffuse.a = object->m_alpha;
            device->SetMaterial(&material);
            object->RenderAdditive();
        }
        device->SetTexture(0, nullptr);
        // Unbinding the buffers drops the device's references to those the objects used.
        device->SetStreamSource(0, nullptr, 0);
        device->SetIndices(nullptr, 0);
    }
    device->SetMaterial(&savedMaterial);
}
