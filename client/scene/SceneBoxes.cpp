/*
 * Turns a text number into a message box that is already shown and hands the box back, so that a
 * caller can adjust it further.
 */
#include "client/scene/SceneBoxes.h"

#include "client/gui/msgbox/MessageBox.h"
#include "client/gui/text/TextTable.h"

CMessageBox& ShowTimedNotice(int text, int milliseconds)
{
    CMessageBox& box = CMessageBox::Create();
    box.Show(TableText(text), MessageBoxStyle::kNotice);
    if (milliseconds > 0)
        box.SetTimeout(milliseconds);
    return box;
}

CMessageBox& ShowTextBox(int text, uint32_t style)
{
    CMessageBox& box = CMessageBox::Create();
    box.Show(TableText(text), style);
    return box;
}
