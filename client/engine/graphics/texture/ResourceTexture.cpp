#include "client/engine/graphics/texture/ResourceTexture.h"

#include "client/engine/graphics/format/DdsFile.h"
#include "client/engine/graphics/texture/TextureFile.h"
#include "client/engine/graphics/texture/TextureLoader.h"
#include "common/platform/SystemBox.h"

namespace
{
/// Borrowed from the device layer, which takes it back before releasing it.
IDirect3DDevice8* g_device = nullptr;
std::string g_folder;
} // namespace

void CResourceTexture::InitDevice(IDirect3DDevice8* device)
{
    g_device = device;
}

void CResourceTexture::ReleaseDevice()
{
    g_device = nullptr;
}

bool CResourceTexture::Load()
{
    if (!GetBuffer())
        return false;
    const ByteView file = GetBuffer()->Data();
    if (IsInterfacePath(GetName()))
    {
        m_interfaceLayout = ReadDdsLayout(file, DdsFormats::Basic);
        return m_interfaceLayout.has_value();
    }

    // A file that holds the texture as it is drawn is used as it is, with no copy of its texels.
    m_completeLayout = ReadCompleteDdsLayout(file);
    // Succeeds even for a damaged file, so that a mesh waiting for this texture is drawn without it.
    if (!m_completeLayout)
        m_decoded = DecodeDdsTexture(file);
    return true;
}

bool CResourceTexture::Finish()
{
    if (!GetBuffer())
        return false;
    const ByteView file = GetBuffer()->Data();
    if (m_completeLayout)
        m_texture = CreateTexture(g_device, *m_completeLayout, GetDdsTexels(file));
    else if (m_decoded)
        m_texture = CreateTexture(g_device, m_decoded->layout, m_decoded->texels);
    else if (m_interfaceLayout && IsDdsCut(file, *m_interfaceLayout))
        ShowSystemBox(kLevelsFailedText, kPlainBoxCaption);
    else if (m_interfaceLayout)
        m_texture = CreateTexture(g_device, *m_interfaceLayout, GetDdsTexels(file));
    m_decoded.reset();
    m_completeLayout.reset();
    return true;
}

void SetResourceTextureFolder(std::string_view folder)
{
    g_folder = folder;
}

ResourceRef<CResourceTexture> GetResourceTexture(std::string_view name)
{
    const std::optional<std::string> path = MakeTexturePath(g_folder, name);
    if (!path)
        return {};
    return {ResourceKind::Texture, *path};
}
