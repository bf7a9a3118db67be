/*
 * Lets a new account pick one of two nations and then carries it into the character select. Two
 * check boxes act as one exclusive choice: a change reaches `OnControl`, which calls `Choose` to
 * set both boxes and remember the pick. `Confirm` uses that pick to create the game process, load
 * its world and switch scenes. The large pictures are composed only when the dialog is first
 * shown, so constructing it stays cheap.
 */
#include "client/scene/choice/NationChoiceDlg.h"

#include "client/core/ClientApp.h"
#include "client/core/GameData.h"
#include "client/game/process/GameProcess.h"
#include "client/gui/core/GUIManager.h"
#include "client/gui/image/GUIImageList.h"
#include "client/gui/sprite/GUISpriteRegistry.h"
#include "client/gui/widgets/GUICheckBox.h"
#include "client/gui/window/CaptionTexts.h"
#include "client/scene/charselect/CharSelectScene.h"
#include "client/scene/Scene.h"
#include "client/scene/SceneMgr.h"

#include <algorithm>

namespace
{
CNationChoiceDlg* g_instance = nullptr;

using Control = CNationChoiceDlg::Control;

constexpr int kFirstImage = 41;
constexpr GUISize kNationSize = {256, 512};

// The size is replaced after the check box layout is made, so that the whole nation picture is the
// button.
constexpr ControlLayout NationButton(Control id, GUIPoint at)
{
    ControlLayout line = CheckBox(id, at);
    line.size = kNationSize;
    return line;
}

constexpr ControlLayout kControls[] = {
    NationButton(Control::FirstNation, {115, 74}),
    NationButton(Control::SecondNation, {444, 74}),
    Button(Control::Confirm, {369, 513}, 5, kOkText),
};

/// The upper and lower interface images of each state of a nation button.
struct StatePicture
{
    int upper;
    int lower;

    constexpr bool operator==(const StatePicture&) const = default;
};

// The outer index is the nation, the inner one the button state. States 0 and 3 are equal in both
// rows, so each nation needs three sprites for its four states.
constexpr std::array<std::array<StatePicture, 4>, 2> kStatePictures = {{
    {{{50, 52}, {51, 54}, {51, 53}, {50, 52}}},
    {{{55, 57}, {56, 59}, {56, 58}, {55, 57}}},
}};

CGUISprite* NationPicture(const StatePicture& picture)
{
    constexpr SheetRect kTile = {0, 0, 256, 256};
    CGUIImage image = CGUIImage::CreateImage(kNationSize.width, kNationSize.height);
    image.Fill(0x000000FF);
    // Two tiles of 256 by 256 are stacked into one picture of 256 by 512, the lower one starting
    // at y = 256.
    image.Blit(kTile, 0, 0, GetImageList().GetImage(picture.upper));
    image.Blit(kTile, 0, 256, GetImageList().GetImage(picture.lower));
    return GetSpriteRegistry().CreateSprite(image);
}
} // namespace

CNationChoiceDlg::CNationChoiceDlg()
{
    SetSize(800, 600);
    const CGUIManager* gui = CGUIManager::GetInstance();
    // Centres the 800 by 600 dialog: a screen of 1024 by 768 gives (112, 84).
    if (gui)
        SetPosition((gui->GetScreenWidth() - 800) / 2, (gui->GetScreenHeight() - 600) / 2);
    SetFrameType(0);
    BuildControls(kControls);
    for (int nation = 0; nation < 2; ++nation)
    {
        // The flag keeps `OnControl` from taking these initial changes for a player's choice.
        m_choosing = true;
        Get<CGUICheckBox>(nation).SetChecked(false);
        m_choosing = false;
    }
    g_instance = this;
    Show(false);
}

void CNationChoiceDlg::Show(bool visible)
{
    // The background doubles as the sign that the pictures exist, so hiding and showing again
    // builds nothing.
    if (visible && !m_background)
        MakePictures();
    CGUIDialog::Show(visible);
}

void CNationChoiceDlg::MakePictures()
{
    m_background = CScene::BuildScreenPicture(kFirstImage);
    SetBackgroundSprite(m_background);
    for (int nation = 0; nation < 2; ++nation)
    {
        auto& button = Get<CGUICheckBox>(nation);
        const auto& pictures = kStatePictures[nation];
        for (int state = 0; state < 4; ++state)
        {
            // A state that shows the same two images as an earlier one shows its picture too: each is composed and
            // uploaded once.
            const auto earlier = std::find(pictures.begin(), pictures.begin() + state, pictures[state]);
            // State 3 finds state 0 and takes its sprite from the button, which works because
            // states are assigned in ascending order. `m_pictures` receives only newly made
            // sprites, so the destructor removes each of them once.
            CGUISprite* picture = earlier == pictures.begin() + state
                                      ? m_pictures.emplace_back(NationPicture(pictures[state]))
                                      : button.GetImage(static_cast<int>(earlier - pictures.begin()));
            button.SetImageDirect(picture, state);
        }
    }
}

CNationChoiceDlg::~CNationChoiceDlg()
{
    if (g_instance == this)
        g_instance = nullptr;
    SetBackgroundSprite(nullptr);
    GetSpriteRegistry().Remove(m_background);
    for (CGUISprite* picture : m_pictures)
        GetSpriteRegistry().Remove(picture);
}

CNationChoiceDlg* CNationChoiceDlg::GetInstance()
{
    return g_instance;
}

void CNationChoiceDlg::Choose(int32_t choice)
{
    // Both boxes are set, even the clicked one: clicking a box that is already checked unchecks
    // it, and this checks it again. The flag stops these changes from calling `Choose`
    // recursively.
    m_choosing = true;
    Get<CGUICheckBox>(Control::FirstNation).SetChecked(choice == 0);
    Get<CGUICheckBox>(Control::SecondNation).SetChecked(choice == 1);
    m_choosing = false;
    m_choice = choice;
}

void CNationChoiceDlg::Confirm()
{
    if (m_choice == kNoChoice)
        return;
    CGameData& game = GetGameData();
    // The order matters: the process must exist before it can load the world, and `GetCurrent`
    // returns the character select only after `SetScene` has made it current. `SetChoice` then has
    // the creation window made for the chosen race.
    game.CreateGameProcess(m_choice);
    if (CGameProcess* process = game.GetGameProcess())
        process->LoadCharSelectWorld();
    CSceneMgr& scenes = GetSceneMgr();
    scenes.SetScene(CScene::kCharSelect);
    if (auto* select = dynamic_cast<CCharSelectScene*>(scenes.GetCurrent()))
        select->SetChoice(m_choice);
    // A negative result ends the confirmation here, without running a frame.
    if (scenes.CallCreate() < 0)
        return;
    // The character select's first frame runs at once, inside this one.
    if (CClientApp* app = FindClientApp())
        app->Update();
}

void CNationChoiceDlg::OnControl(const ControlEvent& event)
{
    if (event.Is(Control::Confirm) && event.kind == ControlEventKind::Click)
        return Confirm();
    // A click toggles the box first; the choice then sets both boxes, whose own changes come back here.
    if (event.kind != ControlEventKind::CheckChanged || m_choosing)
        return;
    if (event.Is(Control::FirstNation))
        Choose(0);
    else if (event.Is(Control::SecondNation))
        Choose(1);
}
