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
} // namespace

bool FrontBoxSays(int text)
{
    const CMessageBox* box = CMessageBoxMgr::GetInstance().GetFront();
    if (!box || TableText(text).empty())
        return false;
    std::string shown;
    for (const std::string& line : box->GetLines())
        shown += line;
    return WithoutBlanks(shown) == WithoutBlanks(TableText(text));
}
} // namespace test
