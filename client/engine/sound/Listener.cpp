/*
 * Keeps the ears' position and orientation in one parameter block and hands it to DirectSound as a
 * whole. The setters write to the block under a lock; Commit, called from the sound thread, copies
 * it and sends the copy. Create has to come first, since it fills in the rest of the block, and
 * Release lets the interfaces go.
 */
#include "client/engine/sound/Listener.h"

#include "common/platform/SystemBox.h"

namespace
{
constexpr char kCaption[] = "CListener::Create";

D3DVECTOR ToDeviceVector(const CVector3& vector)
{
    return {vector.x, vector.y, vector.z};
}
} // namespace

void CListener::Create(IDirectSound8& device, bool useEax)
{
    const auto primary = CreatePrimarySoundBuffer(device, DSBCAPS_CTRL3D);
    if (!primary)
    {
        ShowSystemBox("FAILED(pDS->CreateSoundBuffer(&dsbdesc, &pDSBPrimary, NULL))", kCaption);
        return;
    }
    if (!CheckSoundCall(primary->QueryInterface(IID_IDirectSound3DListener, m_listener.PutVoid()),
                        "FAILED(pDSBPrimary->QueryInterface", kCaption))
        return;

    // DirectSound requires dwSize before the call. Reading the current values also fills in the
    // distance, rolloff and Doppler factors, which Commit later sends back unchanged with each
    // move.
    m_parameters.dwSize = sizeof m_parameters;
    m_listener->GetAllParameters(&m_parameters);
    if (useEax)
        CreateReverb(device);
}

void CListener::CreateReverb(IDirectSound8& device)
{
    // The reverb belongs to the listener, but drivers offer its properties only through a hardware buffer.
    constexpr PcmFormat kHostFormat = {.channels = 1, .sampleRate = 22050, .bitsPerSample = 16};
    constexpr uint32_t kHostSize = 1024;
    const auto host = CreateSecondarySoundBuffer(device, DSBCAPS_CTRL3D | DSBCAPS_LOCHARDWARE, kHostFormat, kHostSize);
    if (!host)
        ShowSystemBox("Not Use EAX!", "Fail!");
    else if (CheckSoundCall(host->QueryInterface(IID_IDirectSoundBuffer8, m_reverbHost.PutVoid()),
                            "FAILED(pDSBuffer->QueryInterface", kCaption))
        m_reverb.Create(*m_reverbHost);
}

void CListener::Release()
{
    // The reverb was made from the host buffer, so it goes first.
    m_reverb = {};
    m_reverbHost.Reset();
    m_listener.Reset();
}

void CListener::SetPosition(const CVector3& position)
{
    const std::lock_guard lock(m_parametersLock);
    m_parameters.vPosition = ToDeviceVector(position);
}

void CListener::SetOrientation(const CVector3& front, const CVector3& top)
{
    const std::lock_guard lock(m_parametersLock);
    m_parameters.vOrientFront = ToDeviceVector(front);
    m_parameters.vOrientTop = ToDeviceVector(top);
}

void CListener::Commit()
{
    std::unique_lock lock(m_parametersLock);
    const DS3DLISTENER parameters = m_parameters;
    // The device call works on the copy, so a setter does not wait for the driver.
    lock.unlock();

    if (m_listener)
        m_listener->SetAllParameters(&parameters, DS3D_IMMEDIATE);
}
