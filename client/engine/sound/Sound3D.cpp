/*
 * Adds a 3D interface to each buffer of a sound and steers the one that was played last. Create
 * builds the buffers first, then the interfaces in the same order, so that one index serves both
 * lists.
 */
#include "client/engine/sound/Sound3D.h"

bool CSound3D::Create(const std::string& fileName, size_t bufferCount)
{
    if (!CreateBuffers(fileName, bufferCount, true))
        return false;

    for (const Buffer& buffer : GetBuffers())
    {
        // A failed query still leaves its entry, which keeps the indices aligned; the setters then
        // skip that buffer.
        CheckSoundCall(
            buffer->QueryInterface(IID_IDirectSound3DBuffer8, m_buffers3D.emplace_back().PutVoid()),
            "m_pSound->m_ppDSBuffer[dwIndex]->QueryInterface( IID_IDirectSound3DBuffer8, (void**)&pDS3DBuffer )",
            "CSound3D::Get3DSoundBufferInterface");
    }
    return true;
}

void CSound3D::SetPosition(const CVector3& position)
{
    if (auto* buffer = Current3DBuffer())
        buffer->SetPosition(position.x, position.y, position.z, DS3D_IMMEDIATE);
}

void CSound3D::SetMinDistance(float distance)
{
    if (auto* buffer = Current3DBuffer())
        buffer->SetMinDistance(distance, DS3D_IMMEDIATE);
}

void CSound3D::SetMaxDistance(float distance)
{
    if (auto* buffer = Current3DBuffer())
        buffer->SetMaxDistance(distance, DS3D_IMMEDIATE);
}
