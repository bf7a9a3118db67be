#pragma once

#include "common/base/math/Vector3.h"

#include <cstdint>
#include <deque>

/// The base of every character model. All live models are on one list, which the character manager walks to step
/// the active ones. Main thread only.
class CY3DCharacter
{
public:
    /// The message that asks a model to act on the next step; it is queued as `kQueuedAction`.
    static constexpr uint32_t kActionMessage = 65;
    static constexpr uint32_t kQueuedAction = 1;

    CY3DCharacter();
    CY3DCharacter(const CY3DCharacter&) = delete;
    CY3DCharacter& operator=(const CY3DCharacter&) = delete;
    virtual ~CY3DCharacter();

    /// 0 makes the model active; an inactive model is not stepped.
    virtual void SetInactive(int inactive) { m_inactive = inactive; }
    virtual void Step() = 0;
    /// What a walk over the characters asks the cache for ahead of `Step`: first the parts that the character points
    /// to, a character later what those parts point to.
    enum class PrefetchStage
    {
        Parts,
        PartContents,
    };
    virtual void PrefetchStep(PrefetchStage) const {}
    virtual void Message(uint32_t code);

    bool IsActive() const { return m_inactive == 0; }
    const std::deque<uint32_t>& GetMessages() const { return m_messages; }

    const CVector3& GetPosition() const { return m_position; }
    const CVector3& GetPreviousPosition() const { return m_previousPosition; }
    float GetDirection() const { return m_direction; }

    /// The first live model and the one after this, in construction order.
    static CY3DCharacter* GetFirst() { return s_first; }
    CY3DCharacter* GetNext() const { return m_next; }
    static int GetCount() { return s_count; }

protected:
    // What every frame reads comes first, so that a character's walk touches few cache lines.
    int m_inactive = 0;
    CVector3 m_position;
    CVector3 m_previousPosition;
    float m_direction = 0;

private:
    CY3DCharacter* m_previous = nullptr;
    CY3DCharacter* m_next = nullptr;

protected:
    std::deque<uint32_t> m_messages;

private:
    static inline CY3DCharacter* s_first = nullptr;
    static inline CY3DCharacter* s_last = nullptr;
    static inline int s_count = 0;
};
