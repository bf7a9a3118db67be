/*
 * Lets the rest of the client act on the game scene, the server link and the control state through
 * free functions. The window functions look the scene up at the time of the call and accept that
 * there is none, answering false or skipping the window work. The requests for the own character
 * get its id from the network data just before they are sent. The exchange handler spreads its
 * commands over the trade window's methods and prints the closing lines itself.
 */
#include "client/core/GameData.h"
#include "client/core/GameMessages.h"
#include "client/core/NetworkData.h"
#include "client/core/OwnCharacterRequests.h"
#include "client/game/control/CharacterControl.h"
#include "client/game/control/ControlSupport.h"
#include "client/gamedata/zone/ZoneTable.h"
#include "client/gui/msgbox/MessageBox.h"
#include "client/gui/text/TextTable.h"
#include "client/gui/window/GUIWindow.h"
#include "client/net/ClientSocket.h"
#include "client/net/protocol/ItemPackets.h"
#include "client/scene/game/GameScene.h"
#include "client/ui/chat/ChatTypes.h"
#include "client/ui/trade/ExchangeDlg.h"

#include <array>
#include <optional>

namespace
{
// Entry numbers in the text table, so they have to agree with the table's data.
enum class Text
{
    ExchangeCompleted = 153,
    ExchangeCancelled = 154,
    OtherIntegrationKind = 3388,
};

// Asks the scene for each listed window type. A null window counts as hidden, and the first
// visible one ends the search.
template <class... Window>
bool AnyVisible(const CGameScene& scene)
{
    const std::array<CGUIWindow*, sizeof...(Window)> windows{scene.GetWindow<Window>()...};
    for (const CGUIWindow* window : windows)
        if (window && window->IsVisible())
            return true;
    return false;
}

void ShowWindow(CGUIWindow* window)
{
    if (window)
        window->Show(true);
}
} // namespace

// The request comes by value, so the own id replaces whatever the caller put in characterId
// without changing the caller's copy.
bool RequestTakeMaterial(CharTakeMaterialRequest request)
{
    request.characterId = GetNetworkData().ownCharacterId;
    return SendCharTakeMaterial(GameLink(), request);
}

bool RequestTakeCastleJewel(CharTakeCastleJewelRequest request)
{
    request.characterId = GetNetworkData().ownCharacterId;
    return SendCharTakeCastleJewel(GameLink(), request);
}

bool RequestPickUpNear(int32_t fieldItemId)
{
    return PickUpFieldItem(fieldItemId);
}

bool IsShopOrStallWindowOpen()
{
    const CGameScene* scene = GetGameScene();
    return scene && AnyVisible<CStallDlg, CShopDlg, CItemAttributeDlg, CCampShopDlg>(*scene);
}

bool IsAnyGameWindowOpen()
{
    const CGameScene* scene = GetGameScene();
    return scene && scene->AnyWindowShown(GameSceneWindow::Busy);
}

bool IsExchangeWindowOpen()
{
    const CGameScene* scene = GetGameScene();
    return scene && AnyVisible<CExchangeDlg>(*scene);
}

// The first check is the window's accepted mark and the second its locked mark, each set or
// cleared for the side that character names. Without a scene or an exchange window those steps are
// skipped, but Complete and Cancel still print their chat line.
void HandleExchangeWindowCmd(CreatureId character, ExchangeCommand command)
{
    CGameScene* scene = GetGameScene();
    CExchangeDlg* exchange = scene ? scene->GetExchangeDlg() : nullptr;
    switch (command)
    {
    case ExchangeCommand::Accept:
        if (scene)
        {
            ShowWindow(scene->GetWindow<CInvenSkillDlg>());
            ShowWindow(scene->GetWindow<CExchangeDlg>());
        }
        break;
    case ExchangeCommand::SetFirstCheck:
        if (exchange)
            exchange->SetAccepted(character);
        break;
    case ExchangeCommand::ClearFirstCheck:
        if (exchange)
            exchange->ClearAccepted(character);
        break;
    case ExchangeCommand::SetSecondCheck:
        if (exchange)
            exchange->SetLocked(character);
        break;
    case ExchangeCommand::ClearSecondCheck:
        if (exchange)
            exchange->ClearLocked(character);
        break;
    case ExchangeCommand::Complete:
        if (exchange)
            exchange->Complete();
        PrintSystemLine(TableText(Text::ExchangeCompleted), ChatType::kInfo);
        break;
    case ExchangeCommand::Cancel:
        if (exchange)
            exchange->Cancel();
        PrintSystemLine(TableText(Text::ExchangeCancelled), ChatType::kNotice);
        break;
    case ExchangeCommand::Query:
        if (exchange)
            exchange->CloseIfEmpty();
        break;
    case ExchangeCommand::Propose:
    case ExchangeCommand::Refuse:
        break;
    }
}

// The early return makes a repeated call harmless: the camera is not moved again, and neither the
// text nor the effect appears twice.
void SetKeyboardControlType()
{
    CGameData& game = GetGameData();
    if (!game.input.mouseInterface)
        return;
    game.input.mouseInterface = false;
    game.input.interfaceMark = 0;
    game.input.releasedCursor = 0;
    game.input.cursorFree = 0;
    CCharacterControl& control = GetCharacterControl();
    control.PlaceCameraBehindPlayer();
    // Placing the camera leaves the control object in the mouse interface; its flag steers the character.
    control.keyboardInterface = true;
    game.cursor.shown = 0;
    PrintSystemLine(TableText(control::kKeyboardInterfaceText), ChatType::kInfo);
    control::ShowInterfaceEffect(true);
}

// A zone without a text number gives a fixed word rather than a table text.
std::string GetZoneNameText(uint8_t zone)
{
    const std::optional<int> text = ZoneNameTextNumber(zone);
    return text ? TableText(*text) : "Unknown";
}

std::string GetIntegrationKindText(int32_t kind)
{
    // Kinds 1 to 6 use consecutive table entries: kind 1 gives kFirstIntegrationServerText itself
    // and kind 4 the entry three further on. Zero, negative and larger kinds share one text.
    if (kind >= 1 && kind <= 6)
        return TableText(kFirstIntegrationServerText + kind - 1);
    return TableText(Text::OtherIntegrationKind);
}
