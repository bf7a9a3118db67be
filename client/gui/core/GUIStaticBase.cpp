/*
 * Stores the new text before notifying, so a handler already reads it.
 */
#include "client/gui/core/GUIStaticBase.h"

void CGUIStaticBase::ChangeText(std::string_view text)
{
    m_text = text;
    OnTextChanged(this);
}
