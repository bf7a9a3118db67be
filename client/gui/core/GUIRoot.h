#pragma once

#include "client/gui/core/GUIRef.h"

/// The root of the toolkit's objects. The id lets one callback that serves several of them tell the sender.
class CGUIRoot : public CGUITracked
{
public:
    static constexpr int kNoId = -1;

    virtual ~CGUIRoot() = default;

    void SetId(int id) { m_id = id; }
    int GetId() const { return m_id; }

private:
    int m_id = kNoId;
};
