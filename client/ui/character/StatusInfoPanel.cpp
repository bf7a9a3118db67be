/*
 * Lays out the status page from a table of lines and fills it from the own character's data.
 * Controls and Marks derive the labels and the boxes behind them from the same kLines, so a value
 * and its box move together. Update then rewrites the values on each call through SetValue,
 * FormatValue and UpdatePair, with colours that compare two status records. The formatting helpers
 * share the buffer m_work, so a formatted text must be used before the next one is made. OnControl
 * changes no character data itself: it sends requests or toggles windows, and Update shows the
 * outcome later.
 */
#include "client/ui/character/StatusInfoPanel.h"

#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/gui/format/TextMetrics.h"
#include "client/gui/format/TextUtil.h"
#include "client/gui/text/TextTable.h"
#include "client/gui/widgets/GUIIconLabel.h"
#include "client/gui/widgets/GUILabel.h"
#include "client/net/ClientSocket.h"
#include "client/net/protocol/CommunityPackets.h"
#include "client/net/protocol/StatusPackets.h"
#include "client/scene/game/GameScene.h"
#include "client/scene/game/GameSceneLayout.h"
#include "client/ui/character/CharacterArt.h"
#include "client/ui/guild/GuildDlg.h"
#include "client/ui/guild/GuildListPanel.h"
#include "client/ui/hud/StatusDlg.h"
#include "client/ui/ranking/RankingDlg.h"
#include "common/base/Format.h"

#include <iterator>
#include <vector>

namespace
{
using Control = CStatusInfoPanel::Control;

constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kRed = 0xFFFF0000;
constexpr uint32_t kGreen = 0xFF00FF00;
constexpr uint32_t kSectionFrame = 0xFFB99E6B;
/// The pair of hit points or mana is centred on this x of the page.
constexpr int kPairCentre = 201;

constexpr ControlLayout P(ControlLayout line)
{
    return OnDialogPage(CStatusInfoPanel::kPage, line);
}

// Gives the tops 160, 181, 202, 223 and 244, the same as those written out for the right-hand
// column in kLines, so both columns stay aligned only if they change together.
constexpr int AttributeTop(int attribute)
{
    return 160 + 21 * attribute;
}

/// A line of the page: a caption, and the box of its value, which holds a label unless the value is drawn otherwise.
struct StatusLine
{
    GUIRect caption;
    int text;
    int tooltip;
    GUIRect box;
    // With kOtherValue the line still gets its caption and box, but MakeControls adds no label;
    // the guild mark, hit points and mana use this and have their controls in kOtherControls.
    int value = kOtherValue;
    int valueTooltip = ControlLayout::kNoText;

    static constexpr int kOtherValue = -1;
};

// Relies on the text, tooltip and control numbers of the five attributes being consecutive. For k
// = 2 the top is 202, the caption is text 2033, and both tooltips are 1803.
constexpr StatusLine AttributeLine(int k)
{
    const int top = AttributeTop(k);
    return {{14, top, 44, top + 12},     2031 + k, 1801 + k, {49, top, 83, top + 12},
            Control::FirstAttribute + k, 1801 + k};
}

/// The second value of the armour line, which has no caption of its own.
constexpr GUIRect kArmorRateBox = {204, 181, 242, 193};

// Each entry gives the caption's rectangle, its text and tooltip, the value's rectangle, then
// optionally the control and tooltip of the value. Rectangles are left, top, right, bottom on the
// page.
constexpr StatusLine kLines[] = {
    {{14, 10, 63, 22}, 1926, 1792, {68, 10, 166, 22}, Control::Name},
    {{180, 10, 202, 22}, 2022, 2278, {206, 10, 241, 22}, Control::Nation},
    {{14, 30, 63, 42}, 1927, 1793, {68, 30, 166, 42}, Control::Guild},
    {{180, 30, 202, 42}, 1929, 1794, {206, 30, 241, 42}},
    {{14, 50, 63, 62}, 1928, 1795, {68, 50, 166, 62}, Control::Class},
    {{180, 50, 202, 62}, 1930, 1796, {206, 50, 241, 62}, Control::Level},
    {{14, 70, 63, 82}, 1931, 1797, {68, 70, 241, 82}, Control::Experience},
    {{14, 90, 63, 102}, 1932, 1798, {68, 90, 166, 102}, Control::Fame},
    {{14, 110, 63, 122}, 1933, 1799, {68, 110, 166, 122}, Control::Mileage},
    {{14, 130, 63, 142}, 1934, 1800, {68, 130, 166, 142}, Control::Unused},
    AttributeLine(0),
    AttributeLine(1),
    AttributeLine(2),
    AttributeLine(3),
    AttributeLine(4),
    {{120, 160, 155, 172}, 1935, 1807, {160, 160, 242, 172}, Control::Damage, 1807},
    {{120, 181, 155, 193}, 1936, 1808, {160, 181, 199, 193}, Control::Armor, 1808},
    {{120, 202, 155, 212}, 2036, 1809, {160, 202, 242, 214}},
    {{120, 223, 155, 235}, 2037, 1810, {160, 223, 242, 235}},
    {{120, 244, 202, 256}, 1910, 1811, {208, 244, 242, 256}, Control::FreePoints},
    {{14, 273, 61, 285}, 1937, 1812, {66, 273, 100, 285}, Control::HitRate},
    {{14, 294, 61, 306}, 1938, 1813, {66, 294, 100, 306}, Control::Evade},
    {{14, 315, 61, 327}, 1939, 1816, {66, 315, 100, 327}, Control::MagicPower},
    {{108, 273, 159, 285}, 1941, 1815, {165, 273, 240, 285}, Control::Critical},
    {{108, 294, 159, 306}, 1940, 1814, {165, 294, 240, 306}, Control::Block},
    {{108, 315, 159, 327}, 1942, 1817, {165, 315, 240, 327}, Control::MagicResist},
};

// The label starts without text, and kNoText as the tooltip leaves it without one.
constexpr ControlLayout Value(int id, const GUIRect& box, int tooltip)
{
    ControlLayout line = P(Label(box, GUIAlign::Centre, ControlLayout::kNoText, id));
    return tooltip == ControlLayout::kNoText ? line : line.Tooltip(tooltip);
}

// The button sits 5 above its attribute's line: attribute 1 has its top at 181 and its button at
// 176. The step of 21 must match AttributeTop. It starts hidden, and Update shows it when a point
// can be spent.
constexpr ControlLayout Raise(int attribute)
{
    const StateRects& r = CharacterArt::kRaiseButtonRects;
    return P(PictureButton(Control::FirstRaise + attribute, {88, 155 + 21 * attribute}, {20, 20})
                 .Images(kControlSheet, r[0], r[1], r[2], r[3])
                 .Tooltip(1806)
                 .Hidden());
}

/// The values that are no label in their line's box, and the buttons.
constexpr ControlLayout kOtherControls[] = {
    P(IconLabel(Control::GuildMark, {213, 29}, {12, 12}).Hidden()),
    Value(Control::ArmorRate, kArmorRateBox, 2279),
    P(Label({160, 202}, ControlLayout::kNoText, Control::HitPoints).Tooltip(1809)),
    P(Label({200, 202}, ControlLayout::kNoText, Control::MaxHitPoints).Tooltip(1809)),
    P(Label({160, 223}, ControlLayout::kNoText, Control::Mana).Tooltip(1810)),
    P(Label({200, 223}, ControlLayout::kNoText, Control::MaxMana).Tooltip(1810)),
    P(Button(Control::Ranking, {98, 343}, 4, 1943).Tooltip(2250)),
    P(Button(Control::StatusBar, {173, 343}, 5, 1944).Tooltip(1818)),
    P(Button(Control::EffectWindow, {11, 343}, 5, 1945).Tooltip(1820)),
    Raise(0),
    Raise(1),
    Raise(2),
    Raise(3),
    Raise(4),
};

/// The box behind a value.
constexpr BodyMark ValueBox(const GUIRect& value)
{
    // Leaves a margin of 2 at the sides and 3 above. The height is fixed at 18, which also leaves
    // 3 below a value 12 high: {68, 10, 166, 22} gives a box at (66, 7) of 102 by 18.
    return Box({value.left - 2, value.top - 3}, {value.right - value.left + 4, 18});
}

constexpr BodyMark kSections[] = {
    Box({7, 2}, {243, 146}, kSectionFrame),
    Box({7, 153}, {243, 109}, kSectionFrame),
    Box({7, 265}, {243, 69}, kSectionFrame),
};

std::vector<ControlLayout> MakeControls()
{
    std::vector<ControlLayout> lines;
    for (const StatusLine& line : kLines)
    {
        lines.push_back(P(Label(line.caption, GUIAlign::Right, line.text).Tooltip(line.tooltip)));
        if (line.value != StatusLine::kOtherValue)
            lines.push_back(Value(line.value, line.box, line.valueTooltip));
    }
    lines.insert(lines.end(), std::begin(kOtherControls), std::end(kOtherControls));
    return lines;
}

std::vector<BodyMark> MakeMarks()
{
    std::vector<BodyMark> marks(std::begin(kSections), std::end(kSections));
    for (const StatusLine& line : kLines)
        marks.push_back(ValueBox(line.box));
    // The armour rate is not a line of kLines, so the loop does not reach its box.
    marks.push_back(ValueBox(kArmorRateBox));
    return marks;
}

template <class T>
uint32_t CompareColour(T effective, T before)
{
    // Equal values stay white; 120 against 100 is green, 80 against 100 red.
    return effective < before ? kRed : effective > before ? kGreen : kWhite;
}

// Halving the difference avoids forming the sum of both bounds. The result rounds down: 10 to 21
// gives 15. Damage is coloured by this value alone, so 10 ~ 20 and 12 ~ 18 count as equal.
int32_t Midpoint(const StatusRecord& record)
{
    return record.minDamage + (record.maxDamage - record.minDamage) / 2;
}

/// Toggles a head-up window and keeps the scene's mask of open windows in step.
void ToggleWithMask(CGUIWindow* window, int bit)
{
    if (!window)
        return;
    // The flag is taken from IsVisible after the switch, so the mask records the state the window
    // really has. Without a scene the window is still toggled.
    window->Show(!window->IsVisible());
    if (CGameScene* scene = GetGameScene())
        scene->SetOpenWindowFlag(bit, window->IsVisible());
}
} // namespace

// Shortens a number so that its value fits 32 bits. The bounds are inclusive and the division
// truncates: 1,000,000 stays as it is, 1,000,001 becomes 1000 K, and 2,999,999 becomes 2999 K.
// Within 0 to kQuadrillion the value therefore never exceeds 1,000,000.
ScaledExperience ScaleExperience(int64_t experience)
{
    constexpr int64_t kThousand = 1'000;
    constexpr int64_t kMillion = 1'000'000;
    constexpr int64_t kBillion = 1'000'000'000;
    constexpr int64_t kTrillion = 1'000'000'000'000;
    constexpr int64_t kQuadrillion = 1'000'000'000'000'000;
    // The casts keep the low 32 bits, so a negative number such as -5 comes out unchanged, without
    // a unit.
    if (experience < 0 || experience > kQuadrillion)
        return {static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(experience))), ""};
    if (experience <= kMillion)
        return {static_cast<int32_t>(experience), ""};
    if (experience <= kBillion)
        return {static_cast<int32_t>(experience / kThousand), "K"};
    if (experience <= kTrillion)
        return {static_cast<int32_t>(experience / kMillion), "M"};
    return {static_cast<int32_t>(experience / kBillion), "G"};
}

CStatusInfoPanel::CStatusInfoPanel(CGUIDialog& window) : CDialogPage(window, kPage) {}

std::span<const ControlLayout> CStatusInfoPanel::Controls()
{
    // Built on the first call and kept for the rest of the program, because the returned span only
    // points into the vector. The same holds for Marks.
    static const std::vector<ControlLayout> lines = MakeControls();
    return lines;
}

std::span<const BodyMark> CStatusInfoPanel::Marks()
{
    static const std::vector<BodyMark> marks = MakeMarks();
    return marks;
}

void CStatusInfoPanel::SetValue(int id, std::string_view text, uint32_t colour)
{
    auto& label = Get<CGUILabel>(id);
    // The text is set on every call, the colour only when it differs.
    label.SetText(text);
    if (label.GetTextColor() != colour)
        label.SetTextColor(colour);
}

template <class... Args>
void CStatusInfoPanel::FormatValue(int id, uint32_t colour, std::string_view format, const Args&... args)
{
    FormatInto(m_work, format, args...);
    SetValue(id, m_work, colour);
}

void CStatusInfoPanel::SetTooltip(TooltipSlot slot, int control, int tooltipId, std::string_view text)
{
    // The slot remembers the text last set, so an unchanged tooltip is not set again on every
    // update. The comparison looks at the slot alone, hence each slot must serve one control only.
    std::string& shown = m_tooltips[static_cast<size_t>(slot)];
    if (shown == text)
        return;
    shown = text;
    Get<CGUIObject>(control).SetTooltip(m_dialog.GetTooltips(), shown, tooltipId, 3);
}

// The format comes from the text table, so the arguments must agree in number, order and type with
// the placeholders of that entry.
template <class... Args>
void CStatusInfoPanel::FormatTooltip(TooltipSlot slot, int control, int tooltipId, int text, const Args&... args)
{
    FormatInto(m_work, TableText(text), args...);
    SetTooltip(slot, control, tooltipId, m_work);
}

void CStatusInfoPanel::UpdateGuild(uint32_t guildId)
{
    auto& mark = Get<CGUIIconLabel>(Control::GuildMark);
    const CGuildDlg* guilds = GetGuildDlg();
    // Having no guild and having no guild window look the same: an empty name and a hidden mark.
    if (guildId == 0 || !guilds)
    {
        SetValue(Control::Guild, "");
        mark.Show(false);
        return;
    }
    const CGuildListPanel& list = guilds->GetListPanel();
    const auto id = static_cast<int32_t>(guildId);
    // A guild whose record has not yet arrived keeps the name shown before.
    if (const std::optional<std::string_view> name = list.GetGuildName(id))
        SetValue(Control::Guild, *name);
    // Unlike the name, a mark that is not there is hidden at once, so an old picture does not
    // stay.
    const CSpriteRecord* sprite = list.GetGuildMark(id);
    mark.SetIcon(sprite);
    mark.Show(sprite != nullptr);
}

void CStatusInfoPanel::UpdateNation(uint8_t nation)
{
    struct NationLook
    {
        const char* code;
        int tooltip;
    };
    constexpr NationLook kNations[] = {{"VA", 2285}, {"SO", 2286}, {"FR", 2287}};
    // Guards the index below. Any other number leaves the nation shown before; 2 picks the second
    // entry, "SO" with tooltip text 2286.
    if (nation < 1 || nation > 3)
        return;
    const NationLook& look = kNations[nation - 1];
    SetValue(Control::Nation, look.code);
    SetTooltip(NationTip, Control::Nation, 1812, TableText(look.tooltip));
}

// Draws "current / maximum" as two adjoining labels, because only the maximum takes the comparison
// colour. With widths of 40 and 24, the first starts at 201 - 32 = 169 and the second at 209. The
// second text needs its own buffer, as m_work still holds the first. The labels are moved only
// when their position differs.
void CStatusInfoPanel::UpdatePair(int first, int second, int y, uint32_t current, uint32_t maximum, uint32_t colour)
{
    FormatInto(m_work, "%d / ", current);
    FormatInto(m_second, "%d", maximum);
    const int firstWidth = TextPixelWidth(m_work);
    const int x = kPairCentre - (firstWidth + TextPixelWidth(m_second)) / 2;
    auto& firstLabel = Get<CGUILabel>(first);
    auto& secondLabel = Get<CGUILabel>(second);
    SetValue(first, m_work);
    SetValue(second, m_second, colour);
    if (firstLabel.GetX() != x || firstLabel.GetY() != y)
        firstLabel.SetPosition(x, y);
    if (secondLabel.GetX() != x + firstWidth || secondLabel.GetY() != y)
        secondLabel.SetPosition(x + firstWidth, y);
}

void CStatusInfoPanel::Update()
{
    // Without game data the page keeps what it showed last.
    const CGameData* game = FindGameData();
    if (!game)
        return;
    const CCharStatus& status = game->status;
    const CharacterRecord& character = status.character;
    const CharacterProfile& profile = character.profile;

    SetValue(Control::Name, profile.name);
    UpdateGuild(game->status.character.profile.guildId);
    UpdateNation(game->account.nation);
    SetValue(Control::Class, GetClassNameText(profile.classId));
    SetValue(Control::Fame, FormatThousands(profile.fame));
    SetValue(Control::Mileage, FormatThousands(profile.mileage));
    FormatValue(Control::Level, kWhite, "%3d", static_cast<int8_t>(profile.level));

    const auto experience = static_cast<int64_t>(character.experience);
    const auto needed = static_cast<int64_t>(status.GetNextLevelExperience());
    // Only the displayed numbers are shortened; the percentage comes from the full ones. 1,500,000
    // of 3,000,000 reads 1500K / 3000K with 50.00%.
    const ScaledExperience shown = ScaleExperience(experience);
    const ScaledExperience shownNeeded = ScaleExperience(needed);
    // Without a next level there is nothing to divide by.
    const double percent = needed == 0 ? 0.0 : static_cast<double>(experience) / static_cast<double>(needed) * 100.0;
    FormatValue(Control::Experience, kWhite, "%8d%s / %8d%s(%4.2f%%)", shown.value, shown.unit, shownNeeded.value,
                shownNeeded.unit, percent);

    const AttributeSet& attributes = status.GetCurrentStats();
    for (int k = 0; k < 5; ++k)
        FormatValue(Control::FirstAttribute + k, kWhite, "%4d", attributes.values[static_cast<size_t>(k)]);
    const uint16_t freePoints = character.stats.unspentPoints;
    FormatValue(Control::FreePoints, kWhite, "%4d", freePoints);
    // A character with no hit points left sees no raise buttons, even with points to spend.
    const bool canRaise = freePoints != 0 && character.hitPoints != 0;
    for (int k = 0; k < 5; ++k)
        ShowControl(Control::FirstRaise + k, canRaise);

    // The colours below show how the final status departs from the equipment status: green for
    // higher, red for lower.
    const StatusRecord& now = status.GetFinalStatus();
    const StatusRecord& before = status.GetEquipStatus();
    FormatValue(Control::Damage, CompareColour(Midpoint(now), Midpoint(before)), "%4d ~ %4d", now.minDamage,
                now.maxDamage);
    // Armour and its rate share one colour, taken from the armour value, so the two halves of the
    // line always agree.
    const uint32_t armorColour = CompareColour(now.armor, before.armor);
    FormatValue(Control::Armor, armorColour, "%4d", now.armor);
    FormatValue(Control::ArmorRate, armorColour, "%2.2f%%", static_cast<double>(now.armorRate));
    UpdatePair(Control::HitPoints, Control::MaxHitPoints, 202, character.hitPoints, now.maxHP,
               CompareColour(now.maxHP, before.maxHP));
    UpdatePair(Control::Mana, Control::MaxMana, 223, character.mana, now.maxMP, CompareColour(now.maxMP, before.maxMP));
    FormatValue(Control::HitRate, CompareColour(now.hitRate, before.hitRate), "%4d", now.hitRate);
    FormatValue(Control::Evade, CompareColour(now.evade, before.evade), "%4d", now.evade);
    FormatValue(Control::MagicPower, CompareColour(now.magicPower, before.magicPower), "%4d", now.magicPower);
    FormatValue(Control::Block, CompareColour(now.block, before.block), "%4d", now.block);
    FormatValue(Control::Critical, CompareColour(now.critical, before.critical), "%3d", now.critical);
    FormatValue(Control::MagicResist, CompareColour(now.magicResist, before.magicResist), "%4d", now.magicResist);

    // The tooltips list the value with derived figures: a hit rate of 100 gives 100, 50 and 33 by
    // integer division, an evade of 40 gives 40, 80 and 120.
    const int hitRate = now.hitRate;
    const int evade = now.evade;
    FormatTooltip(HitRateTip, Control::HitRate, 1812, 2280, hitRate, hitRate / 2, hitRate / 3);
    FormatTooltip(EvadeTip, Control::Evade, 1812, 2281, evade, 2 * evade, 3 * evade);
    FormatTooltip(BlockTip, Control::Block, 1792, 2283, static_cast<double>(now.blockRate));
    FormatTooltip(CriticalTip, Control::Critical, 1792, 2282, static_cast<double>(now.criticalRate),
                  static_cast<double>(now.criticalFactor));
    FormatTooltip(MagicResistTip, Control::MagicResist, 1792, 2284, static_cast<double>(now.magicResistRate));
}

void CStatusInfoPanel::OnControl(int id, const ControlEvent& event)
{
    if (event.kind != ControlEventKind::Click)
        return;
    // The five raise buttons have consecutive numbers, and the packet counts attributes from 1:
    // FirstRaise + 2 is sent as 3.
    if (id >= Control::FirstRaise && id < Control::FirstRaise + 5)
    {
        // The reply replaces the attributes; the next frame shows them.
        SendCharIncreasePoint(GameLink(), OwnCharacterId(), static_cast<RaisedAttribute>(id - Control::FirstRaise + 1));
        return;
    }
    switch (id)
    {
    case Control::Ranking:
        // An open ranking window is closed directly. Otherwise only the request goes out here;
        // nothing in this handler opens the window.
        if (CRankingDlg* ranking = GetRankingDlg(); ranking && ranking->IsVisible())
            ranking->Show(false);
        else
            SendCharRankingInfo(GameLink(), OwnCharacterId(), 0, 0);
        return;
    case Control::StatusBar:
        return ToggleWithMask(GetStatusDlg(), GameSceneLayout::kStatusVisible);
    case Control::EffectWindow: {
        // Without a scene there is no window to find, and ToggleWithMask ignores the null.
        const CGameScene* scene = GetGameScene();
        return ToggleWithMask(scene ? scene->GetWindow<CEnchantDlg>() : nullptr, GameSceneLayout::kEnchantVisible);
    }
    default:
        return;
    }
}
