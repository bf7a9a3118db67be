/*
 * Turns an item, the player and a context of shop and feature flags into the coloured text lines
 * of a tooltip. There is one builder each for equipment, usables, skill books and runes; it clears
 * the caller's CTooltipLines, returns early when the player or needed prototype data is missing,
 * and then appends lines from top to bottom. Small helpers add a single group of lines and take
 * their wording from the text table by number. Prices for the four builders come from
 * BuildPriceLine, which gives nothing outside a trade window. The socket height functions tell how
 * much room the picture rows need beside the text.
 */
#include "client/ui/inventory/ItemTooltipText.h"

#include "client/core/GameData.h"
#include "client/gamedata/item/Equipment.h"
#include "client/gamedata/item/ShopPrices.h"
#include "client/gamedata/skill/SkillIds.h"
#include "client/gamedata/status/CharStatus.h"
#include "client/gamedata/tables/ItemMgr.h"
#include "client/gamedata/tables/SkillMgr.h"
#include "client/gui/format/TextMetrics.h"
#include "client/gui/format/TextUtil.h"
#include "client/gui/text/TextTable.h"

#include <algorithm>
#include <cmath>
#include <limits>

using namespace tooltip_colour;

namespace
{

// Numbers of entries in the text table. Entries that are read through lines.Text or
// FormatTableText have their placeholders filled by the arguments in the order given at the call,
// so number and arguments must be changed together.
constexpr int kPriceText = 35;
constexpr int kAlternativePriceText = 862;
constexpr int kEquipmentMarkText = 2777;
constexpr int kEnhancedPrefixText = 4301;
constexpr int kTwoRunesText = 3562;
constexpr int kLevelNeededText = 3557;
constexpr int kMinLevelText = 3902;
constexpr int kMaxLevelText = 3903;
constexpr int kWithinBoundsText = 3904;
constexpr int kOutOfBoundsText = 3905;
constexpr int kCountText = 60;
// The Measure texts give a whole line with its figures filled in, the Label texts just its white
// front part. A composite line passes both, so the two entries must stay in step.
constexpr int kDurabilityMeasureText = 42;
constexpr int kDurabilityLabelText = 43;
constexpr int kDamageMeasureText = 45;
constexpr int kDamageLabelText = 46;
constexpr int kArmourMeasureText = 47;
constexpr int kArmourLabelText = 48;
constexpr int kMinDamageLabelText = 3555;
constexpr int kMaxDamageLabelText = 3556;
constexpr int kUpgradeText = 2785;
constexpr int kEnhancedValueText = 4302;
constexpr int kSetTitleText = 652;
constexpr int kSetBonusTitleText = 653;
constexpr int kClassListText = 98;
constexpr int kSkillBookTitleText = 95;
constexpr int kBookBelowLearnedText = 93;
constexpr int kBookMasteredText = 94;
constexpr int kNoCastTimeText = 99;
constexpr int kCastTimeText = 92;
constexpr int kRangeText = 91;
constexpr int kAbilityValueText = 4325;

// Compared for equality with an item's class mask: an item with exactly one of these masks gets no
// class lines. 0xFF0FFF is the other two joined; a mask such as 0xFFE matches none and has its
// classes listed.
constexpr uint32_t kAllClassMasks[] = {0xFFF, 0xFF0000, 0xFF0FFF};
constexpr int kClassesPerLine = 3;
constexpr int kClassLines = 3;
constexpr int kClassCount = 24;
// Skill ids from here up get the requirement, class, range and cast time lines in a book's
// tooltip; lower ids get a single value line instead.
constexpr uint16_t kLearnableSkillFirst = 0x8000;
// With this level reached in the book's own grade, the book shows the mastered text instead of
// requirements. The same 6 is the number of levels that a grade counts for in the requirement sum
// of BuildSkillBookLines.
constexpr int kMasteredLevel = 6;
// Skill and rune prototypes state attribute needs as points above this floor. It is added to the
// number shown and taken off the player's value before comparing. Equipment requirements are
// compared without it.
constexpr int kStatFloor = 20;

// Indexed by the number of the item's grade, best grade first, so the order must follow ItemGrade.
// The leading space belongs to the suffix, which lets the empty last entry leave the name
// untouched.
constexpr std::array<std::string_view, 9> kGradeSuffixes = {" S", " AAA", " AA", " A", " B", " C", " D", " F", ""};

/// Text numbers of the attribute labels, by attribute index.
constexpr std::array<int, kAttributeCount> kAttributeLabels = {
    0, 3555, 3556, 48, 50, 51, 54, 56, 55, 57, 49, 53, 58, 59, 52, 239, 3549, 3550, 3551, 3552, 3553, 3554};

// The values of these two attributes are shown at ten times the stored number: 25 in the data
// appears as 250.
bool IsTenfold(size_t attribute)
{
    return attribute == static_cast<size_t>(Attribute::MaxHP) || attribute == static_cast<size_t>(Attribute::MaxMP);
}

bool IsOneOf(ItemType type, std::initializer_list<ItemType> types)
{
    return std::ranges::find(types, type) != types.end();
}

// Items of these types are shown as ungraded whatever grade they carry: a white name without
// suffix or plus, and white attribute values.
bool IsUngradedType(ItemType type)
{
    return IsOneOf(type, {ItemType::Shirt, ItemType::Tunic, ItemType::Arrow, ItemType::Bolt, ItemType::Ammo});
}

// For these types minimum and maximum damage go on separate lines, and a zero one is left out,
// instead of forming one "min ~ max" line.
bool IsJewelleryLike(ItemType type)
{
    return IsOneOf(type, {ItemType::Necklace, ItemType::Ring, ItemType::JStone});
}

// The bounds are exclusive at the top: 99999 is still white and 100000 takes the next colour.
uint32_t PriceColour(uint32_t price)
{
    if (price < 100000)
        return kWhite;
    if (price < 1000000)
        return 0xFFFFFF80;
    if (price < 10000000)
        return 0xFFFFFF00;
    if (price < 100000000)
        return 0xFFFFC000;
    return 0xFFFF8000;
}

// No camp means no tax, and a negative tax counts as 0. The clamp must come before the cast, which
// would turn -1 into about four thousand million percent.
uint32_t CampTaxPercent(const TooltipContext& context)
{
    return static_cast<uint32_t>(std::max(context.campTax.value_or(0), 0));
}

// Dereferences without a check, so the public builders return early on a null player before they
// call a helper that ends up here.
const CCharStatus& Player(const TooltipContext& context)
{
    return *context.player;
}

// The level lies in the character's profile and not among the current stats, so it is the one kind
// that is read apart.
int PlayerValue(const TooltipContext& context, RequirementKind kind)
{
    const CCharStatus& player = Player(context);
    return kind == RequirementKind::Level ? player.character.profile.level : player.GetCurrentStats().Get(kind);
}

/// Text 98 and the names of the classes that the mask allows, a base class standing for its sub-classes.
const std::string& ClassListText(uint32_t mask, CTooltipLines& lines)
{
    // A base class with its sub-classes; 0 fills the third place of a family that has two.
    struct Family
    {
        int base;
        std::array<int, 3> subClasses;
    };
    constexpr Family kFamilies[] = {{1, {5, 6, 0}},   {2, {7, 8, 0}},     {3, {9, 10, 0}},
                                    {4, {11, 12, 0}}, {17, {19, 20, 21}}, {18, {22, 23, 24}}};
    std::string& names = lines.Scratch();
    names = TableText(kClassListText);
    // The end of the leading text. A length still equal to it means that no class has been added
    // yet, which decides both the comma and whether the list is empty.
    const size_t start = names.size();
    const auto add = [&](int classId) {
        if (names.size() != start)
            names += ", ";
        names += GetClassNameText(static_cast<uint16_t>(classId));
    };
    for (const Family& family : kFamilies)
    {
        // A mask with classes 1, 5 and 6 names class 1 alone; a mask with 5 and 6 but not 1 names
        // those two.
        if (IsClassInMask(mask, family.base))
        {
            add(family.base);
            continue;
        }
        for (const int sub : family.subClasses)
            if (sub != 0 && IsClassInMask(mask, sub))
                add(sub);
    }
    // Without a class the leading text is dropped too, so that callers can test for an empty
    // string and leave out the line.
    if (names.size() == start)
        names.clear();
    return names;
}

/// The pieces of a text between its line breaks; empty pieces give no line.
void AddDescription(std::string_view text, uint32_t colour, const TooltipContext& context, CTooltipLines& lines)
{
    for (size_t start = 0; start < text.size();)
    {
        // With breaks at offsets 2 and 3, the first pass adds characters 0 and 1 and goes on at 3;
        // there the break lies at the start itself, so nothing is added and the next piece begins
        // at 4. Stepping by one past the cut relies on a break being one character long.
        const size_t cut = FindLineBreak(text, context.japanese, start);
        if (cut > start)
            lines.AddSingle(text.substr(start, cut - start), colour);
        start = cut + 1;
    }
}

void AddPriceLine(const CSlotItem& item, const TooltipContext& context, bool equipment, CTooltipLines& lines)
{
    if (const std::optional<TooltipPart> price = BuildPriceLine(item, context, equipment))
        lines.AddSingle(price->text, price->colour);
}

/// Grade byte of a rune's prototype; white when the prototype is missing.
uint32_t RuneColour(const ItemInfo* rune)
{
    return rune ? GetGradeColor(static_cast<int>(rune->fixedGrade)) : kWhite;
}

// Shows the plain name in the short form. Otherwise the line is built from a word for the grade
// kind, the item's name, the grade suffix and the plus, and if a rune is set, a rune prefix in its
// own colour is put in front.
void AddNameLine(const CSlotItem& item, const CEquipment& equipment, const TooltipContext& context, bool ungraded,
                 CTooltipLines& lines)
{
    const ItemInfo& info = item.GetInfo();
    if (IsShortEquipmentForm(context))
    {
        lines.AddSingle(info.name.View());
        return;
    }
    std::string_view prefixWord;
    const uint8_t special = static_cast<uint8_t>(equipment.GetGradeKind());
    if (special == static_cast<uint8_t>(GradeKind::SetPiece))
    {
        // When the set's record is missing the word stays empty, and the name then gets neither a
        // leading space nor the widening below.
        if (const ItemInfoEx* set = CItemMgr::GetInstance().GetItemInfoEx(info.setId))
            prefixWord = set->title.View();
    }
    else if (special == static_cast<uint8_t>(GradeKind::Enhanced))
    {
        prefixWord = TableText(kEnhancedPrefixText);
    }
    else if (special == static_cast<uint8_t>(GradeKind::Rare))
    {
        prefixWord = TableText(kRarePrefixText);
    }
    std::string& name = lines.Scratch();
    if (!prefixWord.empty())
        name.append(prefixWord).append(" ");
    name.append(info.name.View());
    const auto grade = static_cast<size_t>(equipment.GetGrade());
    if (!ungraded)
    {
        // A graded "Sword" with grade number 3 and plus 2 becomes "Sword A(+2)". A grade number
        // beyond the table adds no suffix.
        name += grade < kGradeSuffixes.size() ? kGradeSuffixes[grade] : "";
        if (equipment.GetGrades().plus != 0)
            name += lines.Print("(+%d)", equipment.GetGrades().plus);
    }
    const uint32_t colour = ungraded ? kWhite : GetGradeColor(static_cast<int>(grade));

    // The box counts ten pixels between a special prefix and the name, where the line has a space.
    const int widening = prefixWord.empty() ? 0 : 10 - TextPixelWidthTable(" ");
    const auto& runes = equipment.GetRunes();
    // The first rune alone decides whether there is a prefix; the second is looked at after it, so
    // runes must be entered from index 0.
    if (runes[0] == 0)
    {
        lines.AddSingle(name, colour);
        lines.WidenLast(widening);
        return;
    }
    const CItemMgr& items = CItemMgr::GetInstance();
    const ItemInfo* first = items.GetItemInfo(runes[0]);
    // Name and prefix are both still needed in the composite call below, so this must be a second
    // scratch string and not the one that holds the name.
    std::string& prefix = lines.Scratch();
    uint32_t prefixColour = kWhite;
    if (runes[1] != 0)
    {
        const ItemInfo* second = items.GetItemInfo(runes[1]);
        prefix = TableText(kTwoRunesText);
        // The smaller number is the better grade, so the prefix takes the colour of the better
        // rune. It stays white if either prototype is missing.
        if (first && second)
            prefixColour = GetGradeColor(static_cast<int>(std::min(first->fixedGrade, second->fixedGrade)));
    }
    else
    {
        if (first)
            prefix = first->name.View();
        prefixColour = RuneColour(first);
    }
    prefix += ' ';
    // The full text and its coloured pieces must spell the same line, which is why the separating
    // space is put into the prefix and not between the pieces.
    lines.AddComposite(lines.Print("%s%s", prefix, name), {{prefix, prefixColour}, {name, colour}});
    lines.WidenLast(widening);
}

/// The class, requirement, rune level and level-bound lines. False when the player fails one of them.
bool AddRequirementLines(const CSlotItem& item, const CEquipment& equipment, const TooltipContext& context,
                         CTooltipLines& lines)
{
    const ItemInfo& info = item.GetInfo();
    const CCharStatus& player = Player(context);
    bool usable = true;

    if (std::ranges::find(kAllClassMasks, info.classMask) == std::end(kAllClassMasks))
    {
        const bool allowed = IsClassInMask(info.classMask, player.character.profile.classId);
        usable = allowed;
        std::string& line = lines.Scratch();
        int inLine = 0;
        int lineCount = 0;
        // The loop ends after three full lines, so at most nine classes are named: seven allowed
        // classes give lines of 3, 3 and 1, and a tenth would be left out. The remainder that does
        // not fill a line is added after the loop.
        for (int classId = 1; classId <= kClassCount && lineCount < kClassLines; ++classId)
        {
            if (!IsClassInMask(info.classMask, classId))
                continue;
            if (inLine != 0)
                line += ", ";
            line += GetClassNameText(static_cast<uint16_t>(classId));
            if (++inLine == kClassesPerLine)
            {
                lines.AddSingle(line, allowed ? kAllowedClass : kRed);
                line.clear();
                inLine = 0;
                ++lineCount;
            }
        }
        if (inLine != 0 && lineCount < kClassLines)
            lines.AddSingle(line, allowed ? kAllowedClass : kRed);
    }

    const RequirementKind kind = info.requirementKind;
    const int value = info.requirementValue;
    // A kind beyond Level or a value of 0 gives no line and does not count against the player.
    if (kind != RequirementKind::None && value != 0 && kind <= RequirementKind::Level)
    {
        int shown = value;
        const std::string* text = nullptr;
        if (kind == RequirementKind::Level)
        {
            // Both reductions lower the level that is shown as well as the one that is tested: an
            // Enhanced item of level 50 with grade value 2, worn by a player with an ability value
            // of 3, asks for level 45.
            int reduction = player.GetAbilityValue(Ability::ItemLevel);
            if (equipment.GetGradeKind() == GradeKind::Enhanced)
                reduction += equipment.GetGradeValue();
            shown = value - reduction;
            text = &lines.Text(kLevelNeededText, shown);
        }
        else
        {
            text = &lines.Text(NeededAttributeText(kind), value);
        }
        const bool met = PlayerValue(context, kind) >= shown;
        usable = usable && met;
        lines.AddSingle(*text, met ? kMetRequirement : kRed);
    }

    // The set runes bring a level requirement of their own, shown besides the item's and not
    // merged with it. The reductions above do not apply to it here.
    if (equipment.GetRunes()[0] != 0)
        if (const int runeLevel = equipment.GetRuneLevelRequirement(); runeLevel > 0)
        {
            const bool met = player.character.profile.level >= runeLevel;
            usable = usable && met;
            lines.AddSingle(lines.Text(kLevelNeededText, runeLevel), met ? kWhite : kRed);
        }

    if ((info.minLevel != 0 || info.maxLevel != 0) && context.ownLevel)
    {
        const int level = *context.ownLevel;
        const bool outside = !usable || (level >= info.minLevel && level >= info.maxLevel);
        const uint32_t colour = outside ? kRed : kWhite;
        if (info.minLevel != 0)
            lines.AddSingle(lines.Text(kMinLevelText, info.minLevel), colour);
        if (info.maxLevel != 0)
            lines.AddSingle(lines.Text(kMaxLevelText, info.maxLevel), colour);
        lines.AddSingle(TableText(outside ? kOutOfBoundsText : kWithinBoundsText), colour);
    }
    return usable;
}

// The quarters are whole-number divisions and the comparisons are strict. With a maximum of 50 the
// bounds are 12, 25 and 37: 11 is red, 12 yellow, 25 green and 37 white.
uint32_t DurabilityColour(int current, int most)
{
    if (current < most / 4)
        return kRed;
    if (current < most / 2)
        return kYellow;
    if (current < 3 * most / 4)
        return kGreen;
    return kWhite;
}

void AddValueLines(const CSlotItem& item, const CEquipment& equipment, bool ungraded, CTooltipLines& lines)
{
    const ItemInfo& info = item.GetInfo();
    const ItemType type = item.GetType();
    const int current = item.GetCount();
    const int most = item.GetItem().GetMaxNumOrDurability();
    // A stackable item shows its count in place of durability. The types listed below, when not
    // stackable, show neither.
    if (info.IsStackable())
        lines.AddSingle(lines.Text(kCountText, current, most));
    else if (!IsOneOf(type,
                      {ItemType::Necklace, ItemType::Ring, ItemType::Ride, ItemType::Transform, ItemType::JStone}))
        lines.AddComposite(lines.Text(kDurabilityMeasureText, current, most),
                           {{TableText(kDurabilityLabelText), kWhite},
                            {lines.Print("%d ", current), DurabilityColour(current, most)},
                            {"/ ", kWhite},
                            {lines.Print("%d", most), kWhite}});

    // Values are taken without the runes' share, so the numbers shown here do not rise when a rune
    // is set.
    const auto value = [&](size_t index) {
        return static_cast<int>(equipment.GetValueWithoutRunes(static_cast<Attribute>(index)));
    };
    // Each number has the colour of that attribute's own grade, which may differ from the colour
    // of the item's name.
    const auto colour = [&](size_t index) {
        return ungraded
                   ? kWhite
                   : GetGradeColor(static_cast<int>(equipment.GetGrades().attributes[static_cast<Attribute>(index)]));
    };
    // Indexes 1 to 3 are minimum damage, maximum damage and armour. They have lines of their own,
    // so the general loop starts at 4; starting it lower would show them twice.
    const int minDamage = value(1);
    const int maxDamage = value(2);
    if (minDamage != 0 || maxDamage != 0)
    {
        if (IsJewelleryLike(type))
        {
            if (minDamage != 0)
                lines.AddSingle(lines.Print("%s%d", TableText(kMinDamageLabelText), minDamage));
            if (maxDamage != 0)
                lines.AddSingle(lines.Print("%s%d", TableText(kMaxDamageLabelText), maxDamage));
        }
        else
        {
            lines.AddComposite(lines.Text(kDamageMeasureText, minDamage, maxDamage),
                               {{TableText(kDamageLabelText), kWhite},
                                {lines.Print("%d ", minDamage), colour(1)},
                                {"~ ", kWhite},
                                {lines.Print("%d", maxDamage), colour(2)}});
        }
    }
    if (const int armour = value(3); armour != 0)
        lines.AddComposite(lines.Text(kArmourMeasureText, armour),
                           {{TableText(kArmourLabelText), kWhite}, {lines.Print("%d", armour), colour(3)}});
    for (size_t index = 4; index < kAttributeCount; ++index)
    {
        const int shown = value(index) * (IsTenfold(index) ? 10 : 1);
        if (shown == 0)
            continue;
        const std::string& label = TableText(kAttributeLabels[index]);
        const std::string& number = lines.Print("%d", shown);
        lines.AddComposite(lines.Print("%s%s", label, number), {{label, kWhite}, {number, colour(index)}});
    }
}

// The cases are raw numbers of ItemType, so renumbering that enum would change the texts chosen
// without an error from the compiler. 0 means that the type has no text, and the caller then
// leaves out the line.
int SetSlotText(ItemType type)
{
    const auto kind = static_cast<int>(type);
    switch (kind)
    {
    case 3:
    case 7:
    case 22:
    case 26:
        return 644;
    case 4:
    case 8:
    case 23:
    case 27:
        return 648;
    case 5:
    case 9:
    case 25:
    case 29:
        return 643;
    case 6:
    case 10:
    case 24:
    case 28:
        return 645;
    default:
        return 0;
    }
}

// Kinds 1 to 8 have a text; 0 and numbers past the table give 0, for which the caller adds no
// line.
int SetBonusText(uint8_t kind)
{
    constexpr std::array<int, 9> kTexts = {0, 643, 644, 645, 646, 647, 650, 651, 649};
    return kind < kTexts.size() ? kTexts[kind] : 0;
}

// Appends the upgrade line, the Enhanced value line and, for a set piece, the block with the set's
// title, this piece's line, the bonuses and the description.
void AddTrailingLines(const CSlotItem& item, const CEquipment& equipment, const TooltipContext& context,
                      CTooltipLines& lines)
{
    const uint8_t upgrade = equipment.GetUpgradeLevel();
    if (upgrade != 0)
    {
        lines.AddSingle("");
        lines.AddSingle(lines.Text(kUpgradeText, upgrade));
    }
    if (equipment.GetGradeKind() == GradeKind::Enhanced && equipment.GetGradeValue() != 0)
    {
        // One blank line parts this group from the values above. The upgrade line has already
        // brought it when there is one.
        if (upgrade == 0)
            lines.AddSingle("");
        lines.AddSingle(lines.Text(kEnhancedValueText, equipment.GetGradeValue()));
    }
    if (equipment.GetGradeKind() != GradeKind::SetPiece)
        return;
    const ItemInfoEx* set = CItemMgr::GetInstance().GetItemInfoEx(item.GetInfo().setId);
    if (!set)
        return;
    lines.AddSingle(" ");
    lines.AddSingle(lines.Print("%s %s", set->title.View(), TableText(kSetTitleText)), kOrange);
    if (const int slotText = SetSlotText(item.GetType()))
        lines.AddSingle(lines.Text(slotText, equipment.GetGradeValue()));
    lines.AddSingle(lines.Print("%s %s", set->title.View(), TableText(kSetBonusTitleText)), kOrange);
    // The first kind of 0 ends the list, while a kind without a text is merely skipped: kinds 1,
    // 12, 3, 0 give lines for 1 and 3.
    for (size_t i = 0; i < set->bonusKinds.size() && set->bonusKinds[i] != 0; ++i)
        if (const int text = SetBonusText(set->bonusKinds[i]))
            lines.AddSingle(lines.Text(text, set->bonusValues[i]));
    lines.AddSingle(" ", kBlue);
    AddDescription(set->description.View(), kOrange, context, lines);
}

// The number to print and the number to test are passed apart, because attributes are printed with
// the floor and tested without it. For needed 12 the line says 32, and a player value of 32 meets
// it, since 32 - 20 is 12. Level is tested as it stands; other kinds give no line.
void AddStatRequirement(RequirementKind kind, int shown, int needed, const TooltipContext& context,
                        CTooltipLines& lines)
{
    if (kind >= RequirementKind::Strength && kind <= RequirementKind::Wisdom)
    {
        const bool met = PlayerValue(context, kind) - kStatFloor >= needed;
        lines.AddSingle(lines.Text(NeededAttributeText(kind), shown), met ? kWhite : kRed);
    }
    else if (kind == RequirementKind::Level)
    {
        lines.AddSingle(lines.Text(kLevelNeededText, shown), PlayerValue(context, kind) >= needed ? kWhite : kRed);
    }
}

} // namespace

int AttributeLabelText(size_t index)
{
    return index < kAttributeLabels.size() ? kAttributeLabels[index] : 0;
}

// True for shop goods while either payment mode is on. The name line then loses its grade and
// prefixes, and the builder stops after the requirements.
bool IsShortEquipmentForm(const TooltipContext& context)
{
    return context.shopGoods && (context.paymentModeA || context.paymentModeB);
}

// No sockets take no height, one to four take 32 and five or more take 64. An item that is not
// equipment counts as having none.
int GemSocketHeight(const CSlotItem& item)
{
    const CEquipment* equipment = item.GetItem().AsEquipment();
    const int sockets = equipment ? equipment->GetSocketCount() : 0;
    return sockets >= 5 ? 64 : sockets >= 1 ? 32 : 0;
}

int RuneSocketHeight(const CSlotItem& item, const TooltipContext& context)
{
    return context.runeFeature && CItemMgr::GetRuneSocketCount(item.GetType()) != 0 ? 32 : 0;
}

// The cases are tried in order and the first that fits wins. Equipment among shop goods in payment
// mode A therefore takes the second gold price even when alternativePrice is set, whereas other
// goods pass on to the alternative price. What is left is the ordinary buying or selling price.
std::optional<TooltipPart> BuildPriceLine(const CSlotItem& item, const TooltipContext& context, bool equipment)
{
    if (!context.tradeWindowOpen)
        return std::nullopt;
    const ItemInfo& info = item.GetInfo();
    if (context.shopGoods && equipment && context.paymentModeA)
        return TooltipPart{
            FormatTableText(kPriceText, FormatThousands(ShopSecondGoldPrice(info, CampTaxPercent(context)))), kWhite};
    if (context.shopGoods && context.alternativePrice)
        return TooltipPart{FormatTableText(kAlternativePriceText, info.secondCurrencyPrice), kWhite};
    // The shop's own figures: what one unit costs, or what one fetches.
    const auto tradePercent = static_cast<uint16_t>(context.tradeBonus);
    // Goods of the shop show the taxed buying price, the player's own items the sale value of a
    // single unit. The sale value is capped while still in 64 bits, since narrowing it first would
    // wrap a large sum to a small one.
    const uint32_t price =
        context.shopGoods
            ? ShopGoldPrice(item.GetItem(), tradePercent, CampTaxPercent(context))
            : static_cast<uint32_t>(std::min<uint64_t>(ShopSaleValue(item.GetItem(), 1, tradePercent), UINT32_MAX));
    // Colouring by size applies to this ordinary price; the two special prices above are white.
    return TooltipPart{FormatTableText(kPriceText, FormatThousands(price)),
                       context.priceColour ? PriceColour(price) : kWhite};
}

// The order of the calls is the order on screen: name, mark, type, price, requirements, values,
// then upgrade and set lines. The list is cleared before the checks, so an early return leaves no
// lines of an earlier item.
void BuildEquipmentLines(const CSlotItem& item, const TooltipContext& context, CTooltipLines& lines)
{
    lines.Clear();
    const CEquipment* equipment = item.GetItem().AsEquipment();
    if (!equipment || !item.GetInfo().IsEquipment() || !context.player)
        return;
    const bool ungraded = equipment->GetGrade() == ItemGrade::X || IsUngradedType(item.GetType());

    AddNameLine(item, *equipment, context, ungraded, lines);
    if (item.IsEquipment() && equipment->GetGradeKind() == GradeKind::Plain)
        lines.AddSingle(TableText(kEquipmentMarkText));
    lines.AddSingle(item.GetInfo().typeText.View());
    AddPriceLine(item, context, true, lines);
    // The blank lines around the requirements are added even when there are no requirements, which
    // then leaves two in a row.
    lines.AddSingle("");
    AddRequirementLines(item, *equipment, context, lines);
    lines.AddSingle("");
    if (IsShortEquipmentForm(context))
        return;
    AddValueLines(item, *equipment, ungraded, lines);
    AddTrailingLines(item, *equipment, context, lines);
}

// Adds name, type, allowed classes, price and description. Unlike equipment, the classes share one
// line, which is red when the player's class is not among them.
void BuildUsableLines(const CSlotItem& item, const TooltipContext& context, CTooltipLines& lines)
{
    lines.Clear();
    if (!context.player)
        return;
    const ItemInfo& info = item.GetInfo();
    lines.AddSingle(info.name.View());
    lines.AddSingle(info.typeText.View());
    // A mask of 0 leaves out the class line, and so does a mask that matches none of the known
    // classes.
    if (info.classMask != 0)
        if (const std::string& classes = ClassListText(info.classMask, lines); !classes.empty())
            lines.AddSingle(classes, IsClassInMask(info.classMask, Player(context).character.profile.classId)
                                         ? kAllowedClass
                                         : kRed);
    AddPriceLine(item, context, false, lines);
    // Despite its name, the text from GetItemIconName is used here as the item's description and
    // broken into lines.
    AddDescription(GetItemIconName(info), kWhite, context, lines);
}

// Describes the book's skill at the book's grade. What it says about requirements depends on how
// far the player has learned that skill.
void BuildSkillBookLines(const CSlotItem& item, const TooltipContext& context, CTooltipLines& lines)
{
    lines.Clear();
    const ItemInfo& info = item.GetInfo();
    const SkillProtoType* skill = CSkillMgr::GetInstance().GetSkillInfo(info.skillId);
    // The grade must be checked before skill->Grade is called with it below. It counts from 0, so
    // the title shows it plus one.
    if (!info.IsUsable() || !skill || !context.player || info.skillGrade >= kSkillGradeCount)
        return;
    const int grade = info.skillGrade;
    const SkillGradeInfo& block = skill->Grade(grade);
    lines.AddSingle(lines.Text(kSkillBookTitleText, block.name.View(), skill->Grade(0).name.View(), grade + 1));
    lines.AddSingle(info.typeText.View());
    AddPriceLine(item, context, false, lines);

    if (info.skillId >= kLearnableSkillFirst)
    {
        // Null when the player has not learned the skill; grade and level then count as 0. The
        // tests below still ask for the record itself, as a learned grade of 0 would otherwise
        // look the same as an unlearned skill.
        const LearnedSkillRecord* learned = Player(context).FindLearnedSkill(info.skillId);
        const int learnedGrade = learned ? static_cast<int8_t>(learned->grade) : 0;
        const int learnedLevel = learned ? static_cast<int8_t>(learned->level) : 0;
        if (learned && grade < learnedGrade)
        {
            lines.AddSingle(TableText(kBookBelowLearnedText), kBlue);
        }
        else if (learned && grade == learnedGrade && learnedLevel == kMasteredLevel)
        {
            lines.AddSingle(TableText(kBookMasteredText), kBlue);
        }
        else
        {
            for (size_t i = 0; i < block.requirementKinds.size(); ++i)
            {
                const RequirementKind kind = block.requirementKinds[i];
                if (kind == RequirementKind::None)
                    continue;
                const int w = block.requirementSteps[i];
                // Six levels count for each grade. With a step of 3 and a book of grade 2, a
                // player who has not reached that grade needs 6 * 2 * 3 = 36 points, shown as 56;
                // one who has it at level 4 needs 3 * (4 + 12) = 48, shown as 68.
                const int needed = learned && grade == learnedGrade ? w * (learnedLevel + 6 * grade) : 6 * grade * w;
                // For a level the step is the required level itself, so neither the grade sum nor
                // the floor is applied.
                if (kind == RequirementKind::Level)
                    AddStatRequirement(kind, w, w, context, lines);
                else
                    AddStatRequirement(kind, needed + kStatFloor, needed, context, lines);
            }
        }
        if (const std::string& classes = ClassListText(info.classMask, lines); !classes.empty())
            lines.AddSingle(classes);
        // Indexed by the skill's type; 0 marks a type without a line, and types 2 and 10 share a
        // text. The bound check keeps types past the table from reading beyond it.
        constexpr std::array<int, 11> kSkillKindTexts = {0, 75, 76, 77, 78, 0, 0, 0, 0, 0, 76};
        if (const auto skillKind = static_cast<size_t>(block.type);
            skillKind < kSkillKindTexts.size() && kSkillKindTexts[skillKind] != 0)
            lines.AddSingle(TableText(kSkillKindTexts[skillKind]));
        // Indexed by weapon kind, with 0 for no line. A new kind shows nothing until the table is
        // extended.
        constexpr std::array<int, 12> kWeaponTexts = {0, 89, 85, 83, 82, 81, 87, 84, 90, 86, 88, 863};
        if (block.weaponKind < kWeaponTexts.size() && kWeaponTexts[block.weaponKind] != 0)
            lines.AddSingle(TableText(kWeaponTexts[block.weaponKind]));
        if (block.value != 0)
            lines.AddSingle(lines.Text(kRangeText, static_cast<double>(block.value)));
        // An extent of 0 has a wording of its own, so this line is present for each learnable
        // skill, while a range of 0 leaves its line out.
        lines.AddSingle(block.extent == 0 ? TableText(kNoCastTimeText)
                                          : lines.Text(kCastTimeText, static_cast<double>(block.extent)));
    }
    else
    {
        lines.AddSingle(lines.Text(kAbilityValueText, static_cast<int>(block.pointCost)));
    }
    lines.AddSingle(" ");
    AddDescription(GetItemIconName(info), kWhite, context, lines);
}

// Adds name, price, requirement and the attributes that the rune gives.
void BuildRuneLines(const CSlotItem& item, const TooltipContext& context, CTooltipLines& lines)
{
    lines.Clear();
    if (!context.player)
        return;
    const ItemInfo& info = item.GetInfo();
    lines.AddSingle(info.name.View());
    // Takes the text alone, so the colour that BuildPriceLine chose by the size of the price is
    // not used for runes.
    if (std::optional<TooltipPart> price = BuildPriceLine(item, context, false))
        lines.AddSingle(price->text);
    // Attribute needs are stored without the floor: 15 is shown as 35 and met from a player value
    // of 35. A level is shown and tested as stored. A kind that is neither gives an empty line,
    // while a value of 0 gives no line.
    if (info.requirementValue != 0)
    {
        const RequirementKind kind = info.requirementKind;
        const int v = info.requirementValue;
        if (kind >= RequirementKind::Strength && kind <= RequirementKind::Wisdom)
            lines.AddSingle(lines.Text(NeededAttributeText(kind), v + kStatFloor),
                            PlayerValue(context, kind) - kStatFloor < v ? kRed : kWhite);
        else if (kind == RequirementKind::Level)
            lines.AddSingle(lines.Text(kLevelNeededText, v), PlayerValue(context, kind) < v ? kRed : kWhite);
        else
            lines.AddSingle("");
    }
    // Starts at 1 because index 0 has no label. Damage and armour are not treated apart here, so
    // they appear as ordinary label and number lines.
    for (size_t index = 1; index < kAttributeCount; ++index)
    {
        const int value = info.attributes.values[index] * (IsTenfold(index) ? 10 : 1);
        if (value == 0)
            continue;
        const std::string& label = TableText(kAttributeLabels[index]);
        const std::string& number = lines.Print("%d", value);
        lines.AddComposite(lines.Print("%s%s", label, number), {{label, kWhite}, {number, kWhite}});
    }
}
