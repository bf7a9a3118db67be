#pragma once

#include "client/engine/graphics/device/Direct3D.h"
#include "client/engine/graphics/resource/LoadRequest.h"

/// Loads a DDS file, exactly as stored, into a texture that it borrows from `CTexturePool` for as long as it lives.
class CTextureLoadRequest : public CLoadRequest
{
public:
    using CLoadRequest::CLoadRequest;
    ~CTextureLoadRequest() override;

    bool Load(CFileBuffer&) override { return true; }
    bool Finish() override;

    /// Null until the request is ready.
    IDirect3DTexture8* GetTexture() const { return IsReady() ? m_texture.Get() : nullptr; }

private:
    ComPtr<IDirect3DTexture8> m_texture;
};
