/*
 * Places a mono stream in the world through its buffer's 3D interface. Create fails without that
 * interface, so the setters use it unchecked.
 */
#include "client/engine/sound/StreamingSound3D.h"

bool CStreamingSound3D::Create(const std::string& fileName)
{
    return CreateBuffer(fileName, true) &&
           SUCCEEDED(GetBuffer().QueryInterface(IID_IDirectSound3DBuffer8, m_buffer3D.PutVoid()));
}

void CStreamingSound3D::SetPosition(const CVector3& position)
{
    m_buffer3D->SetPosition(position.x, position.y, position.z, DS3D_IMMEDIATE);
}

void CStreamingSound3D::SetMode(Mode mode)
{
    m_buffer3D->SetMode(static_cast<DWORD>(mode), DS3D_IMMEDIATE);
}
