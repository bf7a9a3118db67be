#pragma once

#include "client/engine/character/core/NameTable.h"
#include "common/base/Bytes.h"

#include <map>
#include <string>
#include <vector>

class CTextTokenizer;

/// A named event at a frame of an animation pack.
struct Y3DAniEvent
{
    int32_t frame = 0;
    Y3DId event = kNullId;    ///< In the events table.
    Y3DId argument = kNullId; ///< In the events table; the null id when there is none.
    int32_t chance = 0;       ///< Fires `chance` times in `chanceOf`; always when `chanceOf` is 0.
    int32_t chanceOf = 0;
};

using Y3DAniEventList = std::vector<Y3DAniEvent>;

/// The events of every pack, from "ChrEvent.EDS": for each pack file name, the frames at which named events fire.
/// Filled once at start-up; read-only afterwards. Main thread only.
class CY3DChrEventGenerator
{
public:
    /// False when the file cannot be opened, a pack is listed twice, or an entry lacks its event.
    static bool _Load(const std::string& path);
    static bool Load(CTextTokenizer& tokens);

    /// The list of the pack with this id in the file-name table; null when the file lists none.
    static const Y3DAniEventList* Find(Y3DId pack);

    /// Appends the events with `previous` < frame <= `current`, each drawn against its chance.
    static void CollectEvents(const Y3DAniEventList* list, float current, float previous, std::vector<Y3DId>& events,
                              std::vector<Y3DId>& arguments);

    /// Frees every list.
    static void Release();
};

/// Follows the events of the pack bound to one animation holder.
class CY3DEventCursor
{
public:
    /// The list of the pack with this id, or none.
    void Bind(Y3DId pack) { m_list = CY3DChrEventGenerator::Find(pack); }
    void Collect(float current, float previous, std::vector<Y3DId>& events, std::vector<Y3DId>& arguments) const
    {
        CY3DChrEventGenerator::CollectEvents(m_list, current, previous, events, arguments);
    }
    const Y3DAniEventList* GetList() const { return m_list; }

private:
    const Y3DAniEventList* m_list = nullptr;
};
