/*
 * Holds the one shared tooltip pointer, null at first, which callers read and replace through the
 * returned reference.
 */
#include "client/gui/tooltip/Tooltip.h"

CTooltip*& HoveredSlotTooltip()
{
    static CTooltip* s_hovered = nullptr;
    return s_hovered;
}
