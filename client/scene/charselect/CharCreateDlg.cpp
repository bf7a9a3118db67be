/*
 * Runs the character creation form: clicks change the members that hold the choices, the figure in
 * the selected slot is redressed to match, and an accepted name sends everything as one request.
 * OnControl routes a click to a step method, which wraps an index, derives the sent value from it
 * and changes the figure; the labels follow in Update. Showing the form resets it through
 * BuildPreview. CheckNameAndCreate raises the shared creating flag, Update waits under it for the
 * reply, and FlyBack starts the timer after which Update sets the selection's step to 3. The
 * shared selectedSlot ties form, figure and request together until FlyBack clears it.
 */
#include "client/scene/charselect/CharCreateDlg.h"

#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/engine/character/model/Y3DGeneralChrModel.h"
#include "client/engine/graphics/input/InputState.h"
#include "client/game/creature/AVCreature.h"
#include "client/game/creature/BodyModels.h"
#include "client/game/creature/CreatureManager.h"
#include "client/gamedata/tables/ClassTable.h"
#include "client/gamedata/tables/ItemMgr.h"
#include "client/gamedata/tables/WordFilter.h"
#include "client/gui/core/GUIManager.h"
#include "client/gui/format/ControlSheet.h"
#include "client/gui/msgbox/MessageBoxMgr.h"
#include "client/gui/sprite/GUISpriteRegistry.h"
#include "client/gui/text/TextTable.h"
#include "client/gui/widgets/GUIButton.h"
#include "client/gui/widgets/GUIEdit.h"
#include "client/gui/widgets/GUIImageLabel.h"
#include "client/gui/widgets/GUILabel.h"
#include "client/gui/window/GUIWindowButtons.h"
#include "client/scene/charselect/CharSelectScene.h"
#include "client/scene/charselect/SelectRequests.h"
#include "client/scene/charselect/SlotFigures.h"
#include "client/scene/Scene.h"
#include "client/scene/SceneBoxes.h"
#include "client/scene/SceneMgr.h"
#include "client/ui/character/NameTexts.h"
#include "common/base/Format.h"
#include "common/base/FrameTimers.h"

namespace
{
CCharCreateDlg* g_instance = nullptr;

using Control = CCharCreateDlg::Control;

namespace Text
{
constexpr int kPointsLeft = 112;
constexpr int kCreating = 117;
// RefreshLabels adds one of the offsets below and the current index to this base: hair index 1
// reads text 3100 + 10 + 1 = 3111.
constexpr int kFirstEntry = 3100;
constexpr int kNoChoice = 3133;
} // namespace Text

constexpr int kRefusalTime = 1000;
// Milliseconds, so the waiting notice may stand for 100 seconds. It does not limit the wait
// itself, which Update ends by watching the client and not the clock.
constexpr int kWaitTime = 100000;
// Limits the edit control and is also the length at which BuildRecord cuts the name.
constexpr size_t kNameLength = 15;
constexpr int kHumanClasses = 4;
constexpr int kOrmunClasses = 2;
constexpr int kFaces = 7;
constexpr int kBodies = 5;
constexpr int kMaleHairs = 5;
constexpr int kHairs = 7;

// Offsets of the texts kept by the constructor, counted from text 3100.
constexpr int kHumanClassEntry = 2;
constexpr int kOrmunClassEntry = 6;
constexpr int kSexEntry = 8;
// The ranges follow each other without a gap: seven hairs take 10 to 16, seven faces 17 to 23 and
// five bodies 24 to 28. A larger count would run into the next range's texts.
constexpr int kHairEntry = 10;
constexpr int kFaceEntry = 17;
constexpr int kBodyEntry = 24;

constexpr uint32_t kSectionOuter = 0xFFB99E6B;
constexpr uint32_t kValueOuter = 0xFF959595;
constexpr uint32_t kInside = 0x80000000;

constexpr GUISize kSize = {256, 528};
/// The frame's end band starts eight rows above the body's foot and reaches two rows past it.
constexpr int kEndBand = 505;
// Each value box has a y 19 less than that of its labels in kControls: 67 for the sex row at 86,
// 285 for the first attribute at 304, 446 for the bonus at 465. A row that moves needs both tables
// changed.
constexpr BodyMark kMarks[] = {
    Line({2, 0}, {252, 21}, 0xC0000000),
    Box({2, 20}, {252, 1}, kSectionOuter, kInside),
    Box({8, 28}, {242, 215}, kSectionOuter, kInside),
    Box({8, 252}, {242, 219}, kSectionOuter, kInside),
    Box({108, 37}, {101, 19}, kValueOuter, kInside),
    Box({124, 67}, {70, 19}, kValueOuter, kInside),
    Box({124, 97}, {70, 19}, kValueOuter, kInside),
    Box({124, 127}, {70, 19}, kValueOuter, kInside),
    Box({124, 157}, {70, 19}, kValueOuter, kInside),
    Box({124, 187}, {70, 19}, kValueOuter, kInside),
    Box({124, 217}, {70, 19}, kValueOuter, kInside),
    Box({77, 285}, {37, 18}, kValueOuter, kInside),
    Box({77, 318}, {37, 18}, kValueOuter, kInside),
    Box({77, 351}, {37, 18}, kValueOuter, kInside),
    Box({77, 384}, {37, 18}, kValueOuter, kInside),
    Box({77, 417}, {37, 18}, kValueOuter, kInside),
    Box({198, 446}, {37, 18}, kValueOuter, kInside),
};

constexpr ControlLayout LeftArrow(Control id, GUIPoint at)
{
    // The fourth picture repeats the first, so the arrow has three distinct looks.
    return PictureButton(id, at, {13, 12})
        .Images(kControlSheet, {217, 215, 230, 227}, {217, 243, 230, 255}, {217, 229, 230, 241}, {217, 215, 230, 227});
}

constexpr ControlLayout RightArrow(Control id, GUIPoint at)
{
    return PictureButton(id, at, {13, 12})
        .Images(kControlSheet, {232, 215, 245, 227}, {232, 243, 245, 255}, {232, 229, 245, 241}, {232, 215, 245, 227});
}

constexpr ControlLayout SignButton(Control id, GUIPoint at, const StateRects& rects)
{
    return PictureButton(id, at, {27, 25}).Images(kControlSheet, rects[0], rects[1], rects[2], rects[3]);
}

constexpr ControlLayout Plus(Control id, GUIPoint at)
{
    return SignButton(id, at, kPlusRects);
}

constexpr ControlLayout Minus(Control id, GUIPoint at)
{
    return SignButton(id, at, kMinusRects);
}

constexpr ControlLayout RowCaption(int y, int text, int hint)
{
    return Label({8, y, 102, y + 11}, GUIAlign::Right, text).Tooltip(hint, 0);
}

constexpr ControlLayout RowValue(int y, Control id, int text = ControlLayout::kNoText)
{
    return Label({125, y, 193, y + 11}, GUIAlign::Centre, text, id);
}

// Attribute values, attribute captions and markers are numbered upwards from a first id, so the
// Control enumeration must keep the ids after each of those three free for the rest of its run.
constexpr int AttributeValueId(int attribute)
{
    return static_cast<int>(Control::FirstAttributeValue) + attribute;
}

constexpr int MarkerId(int marker)
{
    return static_cast<int>(Control::FirstMarker) + marker;
}

constexpr int AttributeCaptionId(int attribute)
{
    return static_cast<int>(Control::FirstAttributeCaption) + attribute;
}

constexpr ControlLayout AttributeCaption(int y, int attribute, int hint)
{
    return Label({8, y, 67, y + 11}, GUIAlign::Right, ControlLayout::kNoText, AttributeCaptionId(attribute))
        .Tooltip(hint, 0);
}

constexpr ControlLayout AttributeValue(int y, int attribute)
{
    return Label({78, y, 113, y + 11}, GUIAlign::Centre, ControlLayout::kNoText, AttributeValueId(attribute));
}

// Controls that the code looks up or takes clicks from carry an id; the fixed captions have none.
// The two markers at the end only get a starting place here, as ShowClassMarkers sets their y.
constexpr ControlLayout kControls[] = {
    Label({8, 18, 121, 29}, GUIAlign::Left, 1903),
    RowCaption(56, 1904, 1873),
    Edit(Control::Name, {110, 54}, {97, 15}).MaxLength(kNameLength),
    RowCaption(86, 1920, 1874),
    RowValue(86, Control::SexValue),
    LeftArrow(Control::PrevSex, {108, 85}),
    RightArrow(Control::NextSex, {197, 85}),
    RowCaption(116, 1905, 1875),
    RowValue(116, Control::HairValue),
    LeftArrow(Control::PrevHair, {108, 115}),
    RightArrow(Control::NextHair, {197, 115}),
    RowCaption(146, 1906, 1876),
    RowValue(146, Control::FaceValue),
    LeftArrow(Control::PrevFace, {108, 145}),
    RightArrow(Control::NextFace, {197, 145}),
    RowCaption(176, 1921, 1877),
    RowValue(176, Control::BodyValue),
    LeftArrow(Control::PrevBody, {108, 175}),
    RightArrow(Control::NextBody, {197, 175}),
    RowCaption(206, 1907, 1878),
    RowValue(206, Control::ClassValue),
    LeftArrow(Control::PrevClass, {108, 205}),
    RightArrow(Control::NextClass, {197, 205}),
    RowCaption(236, 3131, 1879),
    Label({125, 236, 193, 247}, GUIAlign::Centre, 3132),
    LeftArrow(Control::TurnMinus, {108, 235}),
    RightArrow(Control::TurnPlus, {197, 235}),
    Label({8, 277, 121, 278}, GUIAlign::Centre, 1908),
    AttributeCaption(304, 0, 1880),
    AttributeValue(304, 0),
    Plus(Control::AddStr, {128, 296}),
    Minus(Control::RemoveStr, {162, 296}),
    AttributeCaption(337, 1, 1881),
    AttributeValue(337, 1),
    Plus(Control::AddDex, {128, 329}),
    Minus(Control::RemoveDex, {162, 329}),
    AttributeCaption(370, 2, 1882),
    AttributeValue(370, 2),
    Plus(Control::AddCon, {128, 362}),
    Minus(Control::RemoveCon, {162, 362}),
    AttributeCaption(403, 3, 1883),
    AttributeValue(403, 3),
    Plus(Control::AddInt, {128, 395}),
    Minus(Control::RemoveInt, {162, 395}),
    AttributeCaption(436, 4, 1884),
    AttributeValue(436, 4),
    Plus(Control::AddWis, {128, 428}),
    Minus(Control::RemoveWis, {162, 428}),
    Label({8, 465, 193, 476}, GUIAlign::Right, 1910).Tooltip(1885, 0),
    Label({199, 465, 234, 476}, GUIAlign::Centre, ControlLayout::kNoText, Control::BonusValue),
    Button(Control::Create, {111, 494}, 4, 1909).Tooltip(1886, 0),
    Button(Control::Cancel, {184, 494}, 4, 1897).Tooltip(1887, 0),
    ImageLabel(MarkerId(0), {196, 297}, {27, 25}),
    ImageLabel(MarkerId(1), {196, 330}, {27, 25}),
};

// The same order numbers the attribute controls, m_attributes and the record's attributes, so
// index 2 is CON in AddPoint, on the form and in the request.
constexpr const char* kAttributeShortNames[] = {"STR", "DEX", "CON", "INT", "WIS"};

/// The attribute rows of the markers by class: the y of the first and of the second, 0 for a hidden second.
struct ClassMarkers
{
    int32_t classId;
    int first;
    int second;
};

// The y values stand for attribute rows: 297 is STR, 329 DEX, 361 CON, 393 INT and 425 WIS. Class
// 3 with 329 and 393 therefore marks DEX and INT, and class 17 marks STR alone.
constexpr ClassMarkers kClassMarkers[] = {
    {1, 297, 361}, {2, 297, 329}, {3, 329, 393}, {4, 361, 425}, {17, 297, 0}, {18, 329, 0},
};

/// The starting clothes and weapon of each class: body (plus the clothes variant), armour, foot and weapon.
struct ClassOutfit
{
    int32_t classId;
    uint16_t body;
    uint16_t armour;
    uint16_t foot;
    uint16_t weapon;
};

// A class has either a body or an armour and 0 for the other; StartingItems and BuildRecord rely
// on this split between the human classes 1 to 4 and the Ormun classes 17 and 18.
constexpr ClassOutfit kOutfits[] = {
    {1, 201, 0, 601, 701}, {2, 201, 0, 601, 1601},    {3, 201, 0, 601, 1501},
    {4, 201, 0, 601, 801}, {17, 0, 5101, 5201, 5401}, {18, 0, 5110, 5210, 5801},
};

const ClassOutfit& OutfitOf(int32_t classId)
{
    for (const ClassOutfit& outfit : kOutfits)
    {
        if (outfit.classId == classId)
            return outfit;
    }
    // A class without a row of its own is dressed as class 1, so callers always get a valid
    // reference.
    return kOutfits[0];
}

/// One step through a list that wraps: past the last comes the first, before the first the last. An index left
/// beyond a shorter list (the hair of a female switched to male) also steps on to the first.
int Wrap(int index, int step, int count)
{
    // With index 6 and a count of 5, even a step of -1 gives 5, which is still past the end, so
    // the answer is 0 and not 4. The upper bound has to be tested for both directions.
    const int next = index + step;
    if (next >= count)
        return 0;
    return next < 0 ? count - 1 : next;
}

std::string ItemName(uint16_t id)
{
    return id ? std::string(CItemMgr::GetInstance().GetItemName(id)) : std::string();
}

CharacterSelectState* SelectState()
{
    // Null while there is no game data, which every user of this state has to check.
    CGameData* game = FindGameData();
    return game ? &game->characterSelect : nullptr;
}

const char* HumanModel(int32_t sex)
{
    // Sex 1 is the male and 2 the female, here and in the record that is sent.
    return BodyModelOf(kRaceHuman, sex == 1);
}

/// The Ormun's first class is a man's, the other a woman's.
const char* OrmunModel(int32_t classId)
{
    return BodyModelOf(kRaceOrmun, classId == kFirstOrmunClass);
}
} // namespace

CCharCreateDlg::CCharCreateDlg(int32_t race) : m_race(race)
{
    const CGUIManager* gui = CGUIManager::GetInstance();
    SetUpFrame({.size = kSize, .frameType = 1, .endBand = kEndBand}, kMarks);
    // On a display 600 high the form starts at (600 - 528) / 2 = 36; the same height is assumed
    // when there is no GUI manager.
    SetPosition(10, ((gui ? gui->GetScreenHeight() : 600) - kSize.height) / 2);
    g_instance = this;
    // Has to come before the captions, the markers and Reset, which all look up controls by id.
    BuildControls(kControls);
    for (int attribute = 0; attribute < kAttributeCount; ++attribute)
    {
        // The captions are the attributes' own short names, which the text table does not hold.
        Get<CGUILabel>(AttributeCaptionId(attribute)).SetText(kAttributeShortNames[attribute]);
    }
    // Both marker labels show this one sprite, so the destructor removes it from the registry
    // once.
    m_markerPicture = CutSheetSprite(kControlSheet, kSuitedMarkRect);
    for (int marker = 0; marker < 2; ++marker)
        Get<CGUIImageLabel>(MarkerId(marker)).SetSprite(m_markerPicture);
    Show(false);
    Reset();
}

CCharCreateDlg::~CCharCreateDlg()
{
    GetSpriteRegistry().Remove(m_markerPicture);
    if (g_instance == this)
        g_instance = nullptr;
}

CCharCreateDlg* CCharCreateDlg::GetInstance()
{
    return g_instance;
}

TAVCreature* CCharCreateDlg::Figure() const
{
    // The figure is looked up anew on each call, since the selected slot can change between two
    // calls; null means there is nothing to preview and the step methods then leave the choices as
    // they are.
    const CharacterSelectState* select = SelectState();
    return select ? GetSlotFigure(select->selectedSlot) : nullptr;
}

void CCharCreateDlg::Reset()
{
    m_attributes.fill(kBaseAttribute);
    // Indexes and sent values are kept side by side and must agree: hair, face and sex are the
    // index plus one, the body equals its index. Hair thus starts at index 1 with value 2, and
    // face at index 0 with value 1.
    m_classIndex = m_sexIndex = m_faceIndex = m_bodyIndex = 0;
    m_hairIndex = 1;
    m_bonus = kBonusPoints;
    // The nation chosen for the account sets the first class; with any other choice, or without
    // game data, the class stays as it was.
    if (const CGameData* game = FindGameData())
    {
        if (game->account.nationChoice == 0)
            m_class = 1;
        else if (game->account.nationChoice == 1)
            m_class = kFirstOrmunClass;
    }
    m_sex = 1;
    m_face = 1;
    m_hair = 2;
    m_body = 0;
    m_doneTimer = -1;
    m_refocusName = false;
    ShowClassMarkers();
    if (CharacterSelectState* select = SelectState())
        select->creating = false;
    Get<CGUIEdit>(Control::Name).SetText("");
}

void CCharCreateDlg::ShowClassMarkers()
{
    CGUIImageLabel& first = Get<CGUIImageLabel>(MarkerId(0));
    CGUIImageLabel& second = Get<CGUIImageLabel>(MarkerId(1));
    // Shown again before the search, so that a second marker hidden for a class with one row does
    // not stay hidden for a class with two.
    second.Show(true);
    for (const ClassMarkers& markers : kClassMarkers)
    {
        if (markers.classId != m_class)
            continue;
        first.SetPosition(first.GetX(), markers.first);
        if (markers.second)
            second.SetPosition(second.GetX(), markers.second);
        else
            second.Show(false);
    }
}

std::array<uint16_t, 4> CCharCreateDlg::StartingItems() const
{
    const ClassOutfit& outfit = OutfitOf(m_class);
    // The variant is added only to a real body item: class 1 with variant 3 gives 201 + 3 = 204,
    // while an Ormun's 0 stays 0 and keeps meaning no item.
    const uint16_t body = outfit.body ? static_cast<uint16_t>(outfit.body + m_body) : 0;
    return {body, outfit.armour, outfit.foot, outfit.weapon};
}

void CCharCreateDlg::DressFigure(TAVCreature& creature)
{
    // The model is fetched from the creature at this point because callers may just have reloaded
    // the figure; without a model the hair and face are skipped, and the equipment and the place
    // are still set.
    if (CY3DGeneralChrModel* model = creature.GetModel())
    {
        model->SetOutfit("HAIR", HairName(m_hair).c_str());
        model->SetOutfit("FACE", FaceName(m_face).c_str());
    }
    const auto [body, armour, foot, weapon] = StartingItems();
    EquipmentNames parts;
    parts[EquipmentPart::Body1] = ItemName(body);
    parts[EquipmentPart::Body] = ItemName(armour);
    parts[EquipmentPart::Foot] = ItemName(foot);
    parts[EquipmentPart::Weapon] = ItemName(weapon);
    creature.ChangeEquipment(parts, 0, true);
    const CharacterSelectState* select = SelectState();
    PlaceAtSlot(creature, select ? select->selectedSlot : -1);
}

void CCharCreateDlg::BuildPreview()
{
    TAVCreature* creature = Figure();
    if (!creature)
        return;
    // Comes after the check for a figure, so a form shown without one keeps its former choices.
    // The class and look used below are those that Reset has just set.
    Reset();
    const uint8_t race = m_race == 1 ? 1 : 0;
    // The form's own race decides here, whatever class Reset took from the account's nation.
    if (race == 1)
        m_class = kFirstOrmunClass;
    const char* model = race == 1 ? OrmunModel(m_class) : HumanModel(m_sex);
    ReloadFigure(*creature, model, FaceName(m_face), HairName(m_hair));
    GetCreatureMgr().GetCharDataMgr().ResetCharData(creature->GetId(), race);
    DressFigure(*creature);
}

void CCharCreateDlg::ApplySexLook()
{
    TAVCreature* creature = Figure();
    if (!creature)
        return;
    // The two sexes have different body models, so the figure is reloaded, and then dressed again
    // from the current choices.
    ReloadFigure(*creature, HumanModel(m_sex), FaceName(m_face), HairName(m_hair));
    DressFigure(*creature);
}

void CCharCreateDlg::ApplyClassLook()
{
    TAVCreature* creature = Figure();
    if (!creature)
        return;
    // An Ormun's class also decides the body model. The human classes share one per sex, so for
    // them a change of clothes and weapon is enough.
    if (m_race == 1)
        ReloadFigure(*creature, OrmunModel(m_class), FaceName(m_face), HairName(m_hair));
    DressFigure(*creature);
}

int CCharCreateDlg::HairCount() const
{
    // Only the human male has the shorter list of five; an Ormun of either sex has seven styles.
    return m_race == 0 && m_sex == 1 ? kMaleHairs : kHairs;
}

void CCharCreateDlg::StepHair(int step)
{
    TAVCreature* creature = Figure();
    if (!creature)
        return;
    // The count is taken at the moment of the step, under the current race and sex. A human male
    // at index 4 steps on to 5, which wraps to index 0 and hair 1.
    m_hairIndex = Wrap(m_hairIndex, step, HairCount());
    m_hair = m_hairIndex + 1;
    // The name is set on the creature and on its model, so the creature's record of the hair
    // agrees with what is drawn.
    creature->SetHairName(HairName(m_hair));
    creature->GetModel()->SetOutfit("HAIR", HairName(m_hair).c_str());
}

void CCharCreateDlg::StepFace(int step)
{
    TAVCreature* creature = Figure();
    if (!creature)
        return;
    m_faceIndex = Wrap(m_faceIndex, step, kFaces);
    m_face = m_faceIndex + 1;
    creature->SetFaceName(FaceName(m_face));
    creature->GetModel()->SetOutfit("FACE", FaceName(m_face).c_str());
}

void CCharCreateDlg::StepBody(int step)
{
    TAVCreature* creature = Figure();
    // An Ormun has no body variants: its outfits carry an armour in place of the body.
    if (!creature || m_race != 0)
        return;
    m_bodyIndex = Wrap(m_bodyIndex, step, kBodies);
    m_body = m_bodyIndex;
    CY3DGeneralChrModel* model = creature->GetModel();
    model->ClearOutfitLayers();
    // 201 and 601 repeat the body and foot that kOutfits gives to all four human classes; if those
    // rows change, these numbers must follow. The layers are cleared first and the meshes rebuilt
    // once, after both are in.
    model->AddOutfitLayer("BODY", ItemName(static_cast<uint16_t>(201 + m_body)).c_str(), 0, 0);
    model->AddOutfitLayer("FOOT", ItemName(601).c_str(), 0, 0);
    model->RebuildMeshes();
}

void CCharCreateDlg::StepSex()
{
    if (!Figure() || m_race != 0)
        return;
    // There are two sexes, so both arrows come here and the index flips between 0 and 1.
    m_sexIndex = 1 - m_sexIndex;
    // Must be set before the hair steps, because HairCount reads it. Going from female to male at
    // hair index 4, the count of five gives 0; under the old count of seven the index would become
    // 5, which the male list does not have.
    m_sex = m_sexIndex + 1;
    // The hair steps on under the new sex's count of styles.
    StepHair(1);
    ApplySexLook();
}

void CCharCreateDlg::StepClass(int step)
{
    if (!Figure())
        return;
    const int count = m_race == 1 ? kOrmunClasses : kHumanClasses;
    m_classIndex = Wrap(m_classIndex, step, count);
    // Human classes count from 1 and Ormun classes from kFirstOrmunClass, so index 2 is class 3
    // for a human.
    m_class = m_race == 1 ? m_classIndex + kFirstOrmunClass : m_classIndex + 1;
    // The Ormun's sex is not chosen but follows from the class, and it has to be right in the
    // record that is sent.
    if (m_race == 1)
        m_sex = m_class == kFirstOrmunClass ? 1 : 2;
    ApplyClassLook();
    ShowClassMarkers();
}

void CCharCreateDlg::NextClass()
{
    StepClass(1);
}
void CCharCreateDlg::PrevClass()
{
    StepClass(-1);
}
void CCharCreateDlg::NextSex()
{
    StepSex();
}
void CCharCreateDlg::PrevSex()
{
    StepSex();
}
void CCharCreateDlg::NextHair()
{
    StepHair(1);
}
void CCharCreateDlg::PrevHair()
{
    StepHair(-1);
}
void CCharCreateDlg::NextFace()
{
    StepFace(1);
}
void CCharCreateDlg::PrevFace()
{
    StepFace(-1);
}
void CCharCreateDlg::NextBody()
{
    StepBody(1);
}
void CCharCreateDlg::PrevBody()
{
    StepBody(-1);
}

void CCharCreateDlg::AddPoint(int attribute)
{
    // A point only moves between the bonus and an attribute, so their sum stays what Reset made
    // it. The test for 0 keeps the bonus from going negative.
    if (attribute < 0 || attribute >= kAttributeCount || m_bonus == 0)
        return;
    --m_bonus;
    ++m_attributes[static_cast<size_t>(attribute)];
}

void CCharCreateDlg::RemovePoint(int attribute)
{
    // An attribute never falls below its base value, so only points added on this form can be
    // taken back.
    if (attribute < 0 || attribute >= kAttributeCount || m_attributes[static_cast<size_t>(attribute)] <= kBaseAttribute)
        return;
    ++m_bonus;
    --m_attributes[static_cast<size_t>(attribute)];
}

void CCharCreateDlg::Turn(float step)
{
    if (TAVCreature* creature = Figure())
        creature->SetDirection(creature->GetDirection() + step);
}

void CCharCreateDlg::RotateLeft()
{
    Turn(kTurnStep);
}

void CCharCreateDlg::RotateRight()
{
    Turn(-kTurnStep);
}

std::optional<int> CCharCreateDlg::CheckName(std::string_view name) const
{
    // The first rule broken gives the text, so the order decides what the player reads: a name of
    // three letters is called too short even while points are left. Lengths are counted in bytes.
    // No value means that the name is accepted.
    if (name.empty())
        return kNoNameText;
    if (name.size() < 4)
        return kNameTooShortText;
    // Unspent points block the creation too, although they have nothing to do with the name.
    if (m_bonus != 0)
        return Text::kPointsLeft;
    for (const char c : name)
    {
        if (c == ' ')
            return kSpaceInNameText;
        if (c == '"' || c == '\'')
            return kQuoteInNameText;
    }
    if (!CWordFilter::GetInstance().Check(name))
        return kForbiddenWordInNameText;
    return std::nullopt;
}

CharCreationRecord CCharCreateDlg::BuildRecord(std::string_view name) const
{
    CharCreationRecord record;
    record.name = std::string(name.substr(0, kNameLength));
    record.sex = static_cast<uint8_t>(m_sex);
    record.hair = static_cast<uint8_t>(m_hair);
    record.face = static_cast<uint8_t>(m_face);
    record.race = static_cast<uint8_t>(m_race);
    record.classId = static_cast<uint16_t>(m_class);
    const auto [body, armour, foot, weapon] = StartingItems();
    // A human's clothes go to place 1 and an Ormun's to place 3, matching the two parts Body1 and
    // Body that DressFigure fills for the preview. Foot and weapon share their places between the
    // races.
    if (m_race == 0)
        record.equipment[1] = body;
    else
        record.equipment[3] = armour;
    record.equipment[5] = foot;
    record.equipment[11] = weapon;
    record.attributes = {
        static_cast<uint16_t>(m_attributes[0]), static_cast<uint16_t>(m_attributes[1]),
        static_cast<uint16_t>(m_attributes[2]), static_cast<uint16_t>(m_attributes[3]),
        static_cast<uint16_t>(m_attributes[4]),
    };
    return record;
}

void CCharCreateDlg::CheckNameAndCreate()
{
    // While the request waits, a second click (a double click's) would send another, whose refusal, the slot being
    // taken by then, brings the form back over the character made.
    if (const CharacterSelectState* select = SelectState(); select && select->creating)
        return;
    const std::string name = Get<CGUIEdit>(Control::Name).GetText();
    if (const std::optional<int> refusal = CheckName(name))
    {
        // Raised before the notice is shown; Update gives the keyboard back to the name once no
        // box is open.
        m_refocusName = true;
        return (void)ShowTimedNotice(*refusal, kRefusalTime);
    }
    CharacterSelectState* select = SelectState();
    // The slot number is sent unsigned, so a cleared slot of -1 has to stop here.
    if (!select || select->selectedSlot < 0)
        return;
    RequestCharCreate(static_cast<uint32_t>(select->selectedSlot), BuildRecord(name));
    ShowTimedNotice(Text::kCreating, kWaitTime);
    // From here on Update waits for the reply and no longer refreshes the labels, until the flag
    // is dropped.
    select->creating = true;
}

void CCharCreateDlg::FlyBack()
{
    CharacterSelectState* select = SelectState();
    if (!select)
        return;
    // Callers run Reset before this method: Reset sets the timer to -1 and would otherwise drop
    // the one started here, and Update would never reach step 3.
    m_doneTimer = AddFrameTimer(1.0f);
    // Needs the slot number, so the selection is cleared only on the next line.
    FlyBackFromSlot(select->selectedSlot);
    select->selectedSlot = -1;
    if (CCharSelectScene* scene = FindCharSelectScene())
        scene->ShowBadgeAndNotice();
}

void CCharCreateDlg::Cancel()
{
    const CharacterSelectState* select = SelectState();
    // Done first, while selectedSlot still names the slot whose figure is to be replaced; FlyBack
    // clears it at the end.
    if (TAVCreature* creature = Figure(); creature && select)
        PutPlaceholder(*creature, select->selectedSlot);
    Reset();
    Show(false);
    FlyBack();
}

void CCharCreateDlg::OnShow(CGUIObject* sender)
{
    CGUIDialog::OnShow(sender);
    // Every showing starts from a fresh form, since BuildPreview resets the choices before it
    // loads the figure.
    BuildPreview();
}

void CCharCreateDlg::OnHide(CGUIObject* sender)
{
    CGUIDialog::OnHide(sender);
    ReleaseSelectFocus();
}

void CCharCreateDlg::RefreshLabels()
{
    Get<CGUILabel>(Control::BonusValue).SetText(Format("%d", m_bonus));
    for (int attribute = 0; attribute < kAttributeCount; ++attribute)
        Get<CGUILabel>(AttributeValueId(attribute)).SetText(Format("%d", m_attributes[static_cast<size_t>(attribute)]));
    const auto entry = [](int offset) { return TableText(Text::kFirstEntry + offset); };
    const auto set = [&](Control label, const std::string& text) { Get<CGUILabel>(label).SetText(text); };
    if (m_race == 0)
    {
        set(Control::ClassValue, entry(kHumanClassEntry + m_classIndex));
        set(Control::SexValue, entry(kSexEntry + m_sexIndex));
        set(Control::BodyValue, entry(kBodyEntry + m_bodyIndex));
    }
    else if (m_race == 1)
    {
        set(Control::ClassValue, entry(kOrmunClassEntry + m_classIndex));
        set(Control::SexValue, TableText(Text::kNoChoice));
        set(Control::BodyValue, TableText(Text::kNoChoice));
    }
    // Hair and face are named alike for both races; a race other than 0 and 1 gets the five labels
    // emptied below.
    if (m_race == 0 || m_race == 1)
    {
        set(Control::HairValue, entry(kHairEntry + m_hairIndex));
        set(Control::FaceValue, entry(kFaceEntry + m_faceIndex));
        return;
    }
    for (const Control label :
         {Control::ClassValue, Control::SexValue, Control::HairValue, Control::FaceValue, Control::BodyValue})
        set(label, "");
}

void CCharCreateDlg::RefocusAfterRefusal()
{
    // A box that closes leaves the keyboard to nobody, and the player who mends the name types on at once.
    if (m_refocusName && IsVisible() && !CMessageBoxMgr::GetInstance().IsAnyOpen())
    {
        m_refocusName = false;
        Get<CGUIEdit>(Control::Name).SetFocus();
    }
}

void CCharCreateDlg::Update(bool& handled, bool& over)
{
    if (CGUIWindowCloseButton* close = GetCloseButton())
        close->Show(false);
    // Compares an index with an identifier, which works because the scenes are added in identifier
    // order.
    if (!HasSceneMgr() || GetSceneMgr().GetCurrentIndex() != CScene::kCharSelect)
        return;
    RefocusAfterRefusal();
    CGUIDialog::Update(handled, over);
    CharacterSelectState* select = SelectState();
    if (!select)
        return;
    // The three states are tested in order: flying back, waiting for the reply, filling in the
    // form. The first two return, so the labels and the held arrows are served only in the last.
    if (m_doneTimer != -1)
    {
        if (GetTimerTicks(m_doneTimer) >= 1)
        {
            select->step = 3;
            select->creating = false;
        }
        return;
    }
    if (select->creating)
    {
        // The stored error is read only once the client is idle; before that it could not yet tell
        // the outcome of this request.
        if (!IsClientIdle())
            return;
        const CNetworkData* network = FindNetworkData();
        if (network && network->lastError != 0)
        {
            // After a refusal the form stays up with its choices, as Reset is not called. The next
            // frames refresh the labels again, including the class emptied here.
            select->creating = false;
            Get<CGUILabel>(Control::ClassValue).SetText("");
            m_refocusName = true;
            return;
        }
        // No error means that the character was made: the form is cleared and hidden, and the
        // flight back begins in the same order as in Cancel.
        Reset();
        Show(false);
        FlyBack();
        return;
    }
    // Runs each frame while the form is in use, so the step and point methods change only the
    // members and leave the labels alone.
    RefreshLabels();
    const CInputState& input = CInputState::GetInstance();
    if (!input.IsButtonDown(MouseButton::Left))
        return;
    // The rectangles below are the two turning arrows of kControls moved to the window's place:
    // {108, 235} with a size of 13 x 12 ends at 121, 247. Moving an arrow there means changing it
    // here as well. The turn repeats in every frame in which the button is down.
    const int x = GetX();
    const int y = GetY();
    // Holding an arrow turns the figure the other way from a click on it.
    if (input.IsMouseInRect(x + 108, y + 235, x + 121, y + 247))
        RotateLeft();
    else if (input.IsMouseInRect(x + 197, y + 235, x + 210, y + 247))
        RotateRight();
}

void CCharCreateDlg::OnControl(const ControlEvent& event)
{
    // Without a figure in the selected slot no click has an effect, so the handlers below start
    // with one present.
    if (event.kind != ControlEventKind::Click || !Figure())
        return;
    switch (static_cast<Control>(event.id))
    {
    case Control::NextClass:
        return NextClass();
    case Control::PrevClass:
        return PrevClass();
    case Control::NextSex:
        return NextSex();
    case Control::PrevSex:
        return PrevSex();
    case Control::NextHair:
        return NextHair();
    case Control::PrevHair:
        return PrevHair();
    case Control::NextFace:
        return NextFace();
    case Control::PrevFace:
        return PrevFace();
    case Control::NextBody:
        return NextBody();
    case Control::PrevBody:
        return PrevBody();
    case Control::AddStr:
        return AddPoint(0);
    case Control::RemoveStr:
        return RemovePoint(0);
    case Control::AddDex:
        return AddPoint(1);
    case Control::RemoveDex:
        return RemovePoint(1);
    case Control::AddCon:
        return AddPoint(2);
    case Control::RemoveCon:
        return RemovePoint(2);
    case Control::AddInt:
        return AddPoint(3);
    case Control::RemoveInt:
        return RemovePoint(3);
    case Control::AddWis:
        return AddPoint(4);
    case Control::RemoveWis:
        return RemovePoint(4);
    case Control::Create:
        return CheckNameAndCreate();
    case Control::Cancel:
        return Cancel();
    case Control::TurnPlus:
        return RotateLeft();
    case Control::TurnMinus:
        return RotateRight();
    default:
        return;
    }
}
