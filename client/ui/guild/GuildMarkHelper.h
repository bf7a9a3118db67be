#pragma once

#include "client/net/protocol/GuildRecords.h"

#include <string_view>

/// One mark loaded from a bitmap file.
class CGuildMarkHelper
{
public:
    virtual ~CGuildMarkHelper() = default;

    /// A refused bitmap shows why, except a file that cannot be read or is cut short.
    bool LoadBitmap(std::string_view path, GuildMarkImage& mark);

    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    const GuildMarkImage& GetMark() const { return m_mark; }

private:
    int m_width = 0;
    int m_height = 0;
    GuildMarkImage m_mark{};
};
