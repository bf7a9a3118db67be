#include "client/ui/chat/ChatDlg.h"

void CChatDlg::ParseCommand()
{
}
