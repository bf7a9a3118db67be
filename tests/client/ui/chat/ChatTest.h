#pragma once

#include "client/core/SocialRequestState.h"
#include "client/gui/list/GUIListBox.h"
#include "client/ui/chat/ChatDlg.h"
#include "tests/client/ui/support/HudTest.h"

#include <string>
#include <vector>

namespace test
{
/// A chat window of the given layout at (20, 300), with the social-request state that it keeps its whisper in.
class ChatTest : public HudTest
{
protected:
    explicit ChatTest(int layout = 1) : chat(20, 300, layout)
    {
        SetSocialRequestState(&social);
        chat.Show(true);
    }
    ~ChatTest() override { SetSocialRequestState(nullptr); }

    std::vector<std::string> Rows() const
    {
        std::vector<std::string> rows;
        CGUIListBox& list = chat.GetMessageList();
        for (int i = 0; i < list.GetRowCount(); ++i)
            rows.push_back(*list.GetRowText(i));
        return rows;
    }

    CSocialRequestState social;
    CChatDlg chat;
};
} // namespace test
