/*
 * Appends each object to one static doubly linked list on construction and unlinks it on
 * destruction, without searching the list.
 */
#include "client/engine/character/render/RegisteredRenderObject.h"

CRegisteredRenderObject::CRegisteredRenderObject(bool keepOutOfPasses) : m_keepOutOfPasses(keepOutOfPasses)
{
    m_previous = s_last;
    (s_last ? s_last->m_next : s_first) = this;
    s_last = this;
}

CRegisteredRenderObject::~CRegisteredRenderObject()
{
    (m_previous ? m_previous->m_next : s_first) = m_next;
    (m_next ? m_next->m_previous : s_last) = m_previous;
}
