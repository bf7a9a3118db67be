#pragma once

#include "client/engine/sound/DirectSound.h"

/// The reverb of sound cards that have the EAX 2.0 listener properties, set once to the generic environment.
class CEaxListener
{
public:
    /// `buffer` is any hardware 3D buffer. False, without a message, unless the properties can be both read and
    /// written.
    bool Create(IUnknown& buffer);

private:
    ComPtr<IKsPropertySet> m_propertySet;
};
