/*
 * Asks a sound buffer for its property set, makes sure that the listener properties can be read
 * and written, and sends one complete record of reverb values. The interface is kept only when
 * every step has succeeded.
 */
#include "client/engine/sound/EaxListener.h"

namespace
{
constexpr GUID kListenerPropertySet = {0x0306A6A8, 0xB224, 0x11D2, {0x99, 0xE5, 0x00, 0x00, 0xE8, 0xD8, 0xC7, 0x22}};
constexpr ULONG kAllParameters = 1;

/// The driver's record, with the values of the generic environment. Levels are in hundredths of a decibel, times in
/// seconds.
struct ListenerProperties
{
    // In hundredths of a decibel, -1000 is -10 dB.
    int32_t lRoom = -1000;
    int32_t lRoomHF = -100;
    float flRoomRolloffFactor = 0.0f;
    float flDecayTime = 1.49f;
    float flDecayHFRatio = 0.83f;
    int32_t lReflections = -2602;
    float flReflectionsDelay = 0.007f;
    int32_t lReverb = 200;
    float flReverbDelay = 0.011f;
    uint32_t dwEnvironment = 0;
    float flEnvironmentSize = 7.5f;
    float flEnvironmentDiffusion = 1.0f;
    float flAirAbsorptionHF = -5.0f;
    uint32_t dwFlags = 0x3F;
};
// The driver receives the record as raw bytes, so the order and width of the fields are fixed: 14
// fields of 4 bytes make 56.
static_assert(sizeof(ListenerProperties) == 56);
} // namespace

bool CEaxListener::Create(IUnknown& buffer)
{
    ComPtr<IKsPropertySet> propertySet;
    ULONG support = 0;
    if (FAILED(buffer.QueryInterface(IID_IKsPropertySet, propertySet.PutVoid())) ||
        FAILED(propertySet->QuerySupport(kListenerPropertySet, kAllParameters, &support)) ||
        support != (KSPROPERTY_SUPPORT_GET | KSPROPERTY_SUPPORT_SET))
        return false;

    ListenerProperties properties;
    if (FAILED(propertySet->Set(kListenerPropertySet, kAllParameters, nullptr, 0, &properties, sizeof properties)))
        return false;

    m_propertySet = std::move(propertySet);
    return true;
}
