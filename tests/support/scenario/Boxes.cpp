/*
 * Joins a message box's lines and compares them with a table text, after taking blanks and
 * backslashes out of both, so that line breaks do not matter.
 */
#include "tests/support/scenario/Boxes.h"

#include "client/gui/msgbox/MessageBox.h"
#include "client/gui/msgbox/MessageBoxMgr.h"
#include "client/gui/text/TextTable.h"

#include <string>

namespace test
{
namespace
{
std::string WithoutBlanks(std::string text)
{
    std::erase_if(text, [](char c) { return c == ' ' || c == '\\'; });
    return text;
}

bool Says(const CMessageBox* box, int text)
{
    // Without the check for an empty text, a box with no lines would match a number that has no
    // text.
    if (!box || TableText(text).empty())
        return false;
    std::string shown;
    for (const std::string& line : box->GetLines())
        shown += line;
    return WithoutBlanks(shown) == WithoutBlanks(TableText(text));
}
} // namespace

bool FrontBoxSays(int text)
{
    return Says(CMessageBoxMgr::GetInstance().GetFront(), text);
}

bool AnyBoxSays(int text)
{
    const CMessageBoxMgr& boxes = CMessageBoxMgr::GetInstance();
    for (size_t index = 0; index < boxes.GetCount(); ++index)
        if (Says(boxes.GetBox(index), text))
            return true;
    return false;
}
} // namespace test
