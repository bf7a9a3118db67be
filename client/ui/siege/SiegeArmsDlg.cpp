/*
 * Asks the player to confirm a siege weapon command and sends it under the own creature's id. The
 * base class gets the OK and Cancel ids from the constructor and calls Confirm on an OK click;
 * Cancel only hides the window. GetSiegeArmsDlg returns the window built last, or null once that
 * one is destroyed.
 */
#include "client/ui/siege/SiegeArmsDlg.h"

#include "client/core/GameData.h"
#include "client/core/OwnCharacter.h"
#include "client/game/creature/AVCreature.h"
#include "client/game/process/GameProcess.h"
#include "client/net/ClientSocket.h"
#include "client/net/protocol/SiegePackets.h"
#include "client/ui/siege/SiegeWindowSupport.h"

namespace
{
using Control = CSiegeArmsDlg::Control;

enum class Text
{
    Cancel = 160,
    Title = 2810,
    First = 2811,
    Second = 2812,
    Third = 2813,
    Fourth = 2814,
    Fifth = 2815,
    Sixth = 2816,
    Ok = 2817,
};

const ControlLayout kControls[] = {
    Label({9, 18}, Text::Title),
    Label({18, 44}, Text::First),
    Label({18, 62}, Text::Second),
    Label({18, 80}, Text::Third),
    Label({18, 98}, Text::Fourth),
    Label({18, 116}, Text::Fifth),
    Label({18, 134}, Text::Sixth),
    Button(Control::Ok, {33, 160}, 4, Text::Ok),
    Button(Control::Cancel, {143, 160}, 4, Text::Cancel),
};

CSiegeArmsDlg* g_siegeArmsDlg = nullptr;
} // namespace

CSiegeArmsDlg* GetSiegeArmsDlg()
{
    return g_siegeArmsDlg;
}

CSiegeArmsDlg::CSiegeArmsDlg()
    : CSiegeConfirmDlg({256, 192}, kControls, static_cast<int>(Control::Ok), static_cast<int>(Control::Cancel))
{
    g_siegeArmsDlg = this;
    Show(false);
}

CSiegeArmsDlg::~CSiegeArmsDlg()
{
    if (g_siegeArmsDlg == this)
        g_siegeArmsDlg = nullptr;
}

void CSiegeArmsDlg::Confirm()
{
    const TAVCreature* own = FindOwnCreature();
    if (!own)
        return;
    // The weapon is read at the click, not when the window opened, so a selection changed in
    // between is the one sent. Without a game process the id is 0.
    const CGameProcess* process = GetGameProcess();
    const uint32_t weapon = process ? static_cast<uint32_t>(process->popup.siegeClick) : 0;
    SendCharSiegeArmsCmd(GameLink(), own->GetId(), weapon, SiegeArmsCommand::Confirm);
    Show(false);
}
