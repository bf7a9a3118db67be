/*
 * Keeps live models on one doubly linked list, appended on construction and unlinked on
 * destruction, and queues action messages while dropping other codes.
 */
#include "client/engine/character/model/Y3DCharacter.h"

CY3DCharacter::CY3DCharacter()
{
    m_previous = s_last;
    (s_last ? s_last->m_next : s_first) = this;
    s_last = this;
    ++s_count;
}

CY3DCharacter::~CY3DCharacter()
{
    (m_previous ? m_previous->m_next : s_first) = m_next;
    (m_next ? m_next->m_previous : s_last) = m_previous;
    --s_count;
}

void CY3DCharacter::Message(uint32_t code)
{
    if (code == kActionMessage)
        m_messages.push_back(kQueuedAction);
}
