/*
 * Gives handlers a short way to reach the player, through the chat window if it exists or through
 * a box with an OK button.
 */
#include "client/game/handlers/ReplyMessages.h"

#include "client/core/NetworkData.h"
#include "client/gui/msgbox/MessageBox.h"
#include "client/gui/text/TextTable.h"
#include "client/ui/chat/ChatDlg.h"

void PrintChatLine(std::string_view text, int type)
{
    if (CChatDlg* chat = GetChatDlg())
        chat->AddMessage(text, OwnCharacterId(), type);
}

void ShowTextBox(int number)
{
    CMessageBox::Create().Show(TableText(number), MessageBoxStyle::kCloseOk);
}
