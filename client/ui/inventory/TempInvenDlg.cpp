#include "client/ui/inventory/TempInvenDlg.h"

#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/core/RequestWrappers.h"
#include "client/engine/graphics/device/BaseGraphicsLayer.h"
#include "client/engine/graphics/input/InputState.h"
#include "client/gui/format/ControlSheet.h"
#include "client/gui/image/GUIImage.h"
#include "client/gui/msgbox/MessageBox.h"
#include "client/gui/msgbox/MessageBoxMgr.h"
#include "client/gui/text/TextTable.h"
#include "client/gui/widgets/GUILabel.h"
#include "client/gui/window/GUIWindowButtons.h"
#include "client/net/ClientSocket.h"
#include "client/ui/chat/ChatDlg.h"
#include "client/ui/slot/SlotItemView.h"
#include "common/base/Clock.h"
#include "common/base/Format.h"

namespace
{
using Control = CTempInvenDlg::Control;

CTempInvenDlg* g_tempInvenDlg = nullptr;

constexpr int kBillSheet = 15;
constexpr SheetRect kItemCell = {8, 74, 87, 179};
constexpr uint32_t kBoxInside = 0xFFB99E6B;
constexpr uint32_t kBoxBorder = 0x80000000;
constexpr int kTimeOutText = 2914;
constexpr int kNoRoomText = 138;

constexpr WindowLayout kLayout = {.size = {256, 192}, .frameType = 1};
constexpr BodyMark kMarks[] = {
    Box({32, 145}, {41, 18}, kBoxBorder, kBoxInside),
    Box({108, 136}, {130, 32}, kBoxBorder, kBoxInside),
    Box({180, 142}, {47, 20}, kBoxBorder, kBoxInside),
};
/// Where the item cell's frame lies on the body.
constexpr GUIPoint kItemCellAt = {12, 33};

const ControlLayout kControls[] = {
    Label({12, 18}, 2753),
    Label({98, 48}, 2747),
    Label({98, 65}, 2748),
    Label({98, 82}, 2749),
    Label({98, 108}, 2750),
    Label({98, 125}, 2751),
    Label({38, 163}, ControlLayout::kNoText, Control::Count),
    Label({119, 162}, 2752),
    Label({186, 162}, ControlLayout::kNoText, Control::Countdown),
};

CGameData* Game()
{
    return FindGameData();
}

CSlotItem* FirstItem()
{
    const CGameData* game = Game();
    return game ? game->status.GetFirstTempItem() : nullptr;
}

uint8_t MoveCount(const CSlotItem& item)
{
    return item.IsStackable() ? item.GetCount() : 1;
}

ClientStatus CurrentStatus()
{
    const CClientSocket* socket = CClientSocket::GetInstance();
    return socket ? socket->GetStatus() : ClientStatus::Idle;
}

void SetClientStatus(ClientStatus status)
{
    if (CClientSocket* socket = CClientSocket::GetInstance())
        socket->SetStatus(status);
}
} // namespace

CTempInvenDlg* GetTempInvenDlg()
{
    return g_tempInvenDlg;
}

CTempInvenDlg::CTempInvenDlg()
{
    SetUpFrame(kLayout);
    CGUIImage body = PaintWindowBody({kLayout.size.width, kLayout.size.height - kFrameTopRect.Height()}, kMarks);
    BlitSheet(body, kBillSheet, kItemCell, kItemCellAt.x, kItemCellAt.y);
    SetBackgroundSprite(m_sprites.Make(body));
    SetPosition(200, 0);
    BuildControls(kControls);
    g_tempInvenDlg = this;
}

CTempInvenDlg::~CTempInvenDlg()
{
    CloseQuestion();
    if (g_tempInvenDlg == this)
        g_tempInvenDlg = nullptr;
}

int CTempInvenDlg::SecondsLeft()
{
    const CGameData* game = Game();
    if (!game)
        return 0;
    const CCharStatus& status = game->status;
    const auto waited = static_cast<int64_t>(TickCount() - status.GetPendingSince()) / 1000;
    const int64_t left = status.GetAbilityValue(Ability::PendingItemTime) + kWaitSeconds - waited;
    return static_cast<int>(std::max<int64_t>(left, 0));
}

CMessageBox* CTempInvenDlg::GetQuestion() const
{
    return m_question && CMessageBoxMgr::GetInstance().Contains(m_question) ? m_question : nullptr;
}

void CTempInvenDlg::CloseQuestion()
{
    // The manager owns the box: it is removed through the manager, and only while it still exists.
    if (CMessageBox* box = GetQuestion())
        CMessageBoxMgr::GetInstance().Remove(box);
    m_question = nullptr;
}

void CTempInvenDlg::Update(bool& handled, bool& over)
{
    if (CGUIWindowCloseButton* button = GetCloseButton())
        button->Show(false);
    const bool waiting = FirstItem() != nullptr;
    if (!IsVisible())
    {
        if (waiting)
            Show(true);
        return;
    }
    if (!waiting)
    {
        m_timedOut = false;
        Show(false);
        return;
    }

    const bool timeLeft = UpdateCountdown();
    CGUIDialog::Update(handled, over);
    // Once the time is over the first item's drop has been asked for, or an earlier move of it waits for its reply:
    // a click must not ask for the same item a second time.
    if (!timeLeft)
        return;
    const CInputState& input = CInputState::GetInstance();
    const POINT mouse = input.GetCursorPosition();
    const int x = GetX();
    const int y = GetY();
    if (input.IsLButtonPressed() && mouse.x >= x + 13 && mouse.x <= x + 90 && mouse.y >= y + 49 && mouse.y <= y + 151)
        TakeFirstItem();
}

bool CTempInvenDlg::UpdateCountdown()
{
    const int seconds = SecondsLeft();
    if (seconds > 0)
    {
        m_timedOut = false;
        const CGameData& game = *Game();
        Get<CGUILabel>(Control::Countdown).SetText(Format("%2d : %2d", seconds / 60, seconds % 60));
        Get<CGUILabel>(Control::Count)
            .SetText(Format("%2d/%2d", static_cast<int>(game.status.GetPendingItems().size()), kCapacity));
        return true;
    }
    if (!m_timedOut && CurrentStatus() != ClientStatus::MoveItem)
        TimeOut();
    return false;
}

void CTempInvenDlg::TimeOut()
{
    CGameData& game = *Game();
    CloseQuestion();
    const CSlotItem& item = *FirstItem();
    const bool sent = RequestPullDown(MoveCount(item), ItemPos::Slot(ContainerKind::Pending, 0).word);
    game.requests.pullDown = sent ? 1 : 0;
    // A drop that an earlier request holds back is asked for again in the next frames, until it goes out; the player
    // is told once it has. The mark then keeps the time-out from repeating while the reply is awaited.
    if (!sent)
        return;
    if (CChatDlg* chat = GetChatDlg())
        chat->AddMessage(TableText(kTimeOutText), GetNetworkData().ownCharacterId, ChatType::kNotice);
    m_timedOut = true;
    SetClientStatus(ClientStatus::MoveItem);
}

void CTempInvenDlg::TakeFirstItem()
{
    CGameData& game = *Game();
    CSlotItem* item = FirstItem();
    if (game.GetPickedItem() || !item)
        return;
    const uint8_t count = MoveCount(*item);
    if (const std::optional<ItemPos> target =
            game.status.FindFreeInventoryPos(item->GetProtoID(), count, item->IsStackable()))
    {
        // The item waits in the list until the reply moves it, so that a refusal loses nothing.
        if (RequestTakeItem(item, target->word, count))
        {
            SetClientStatus(ClientStatus::MoveItem);
            game.PlayClickSound();
        }
        return;
    }
    if (GetQuestion())
        return;
    CMessageBox& box = CMessageBox::Create();
    box.Show(TableText(kNoRoomText), MessageBoxStyle::kYesNo);
    // The application's update turns an accepted answer into the drop of the first waiting item.
    game.answers.dropKept = kAnswerNone;
    game.answers.dropKeptCount = count;
    box.answer = &game.answers.dropKept;
    m_question = &box;
}

void CTempInvenDlg::Render(int x, int y)
{
    CGUIDialog::Render(x, y);
    CSlotItem* item = FirstItem();
    IDirect3DDevice8* device = BaseGraphicsLayer::GetDevice();
    if (!item || !device)
        return;
    RenderSlotCentred(*item, GetX() + 51, GetY() + 100, device);
}
