/*
 * Maps source field names to record members. Each SetField wraps the field in a CFieldMatch and
 * offers it to one candidate after another; the matching one converts the text through the Store
 * overload for its member's type, and Finish throws when none matched. Members that the field does
 * not name stay as they were, which is how defaults and copied records survive. Adding a field to
 * a record usually means adding one line to its chain, before Finish.
 */
#include "tools/sample/writers/tables/TableFields.h"

#include <algorithm>

namespace sample
{
namespace
{
// The position is the bit number: "quick" is bit 2.
constexpr std::string_view kFlagNames[] = {"equipment", "usable", "quick", "stack"};
// The position is the SkillType value, so "action" is 8; the empty names keep the gaps and must
// not be removed.
constexpr std::string_view kSkillTypeNames[] = {"none", "passive", "instant", "cast",    "toggle", "",
                                                "",     "",        "action",  "ability", "gather"};

// Bits 0 to 11 for one and 16 to 23 for the other; bits 12 to 15 belong to neither.
constexpr uint32_t kHumanClasses = 0x000FFF;
constexpr uint32_t kOrmunClasses = 0xFF0000;

// This and the enum overloads below win over the general template for their types, so those enums
// are given by name and not by number.
void Store(float& target, const CSourceValue& value)
{
    target = value.Real();
}

void Store(ItemType& target, const CSourceValue& value)
{
    target = static_cast<ItemType>(value.IndexIn(kItemTypeNames));
}

void Store(ItemGrade& target, const CSourceValue& value)
{
    target = static_cast<ItemGrade>(value.IndexIn(kItemGradeNames));
}

void Store(RequirementKind& target, const CSourceValue& value)
{
    target = static_cast<RequirementKind>(value.IndexIn(kRequirementNames));
}

void Store(SkillType& target, const CSourceValue& value)
{
    target = static_cast<SkillType>(value.IndexIn(kSkillTypeNames));
}

template <size_t kSize>
void Store(TextField<kSize>& target, const CSourceValue& value)
{
    // The longest accepted text is one short of the capacity: 15 characters for a TextField<16>.
    if (value.Text().size() >= kSize)
        throw std::runtime_error(Format("\"%s\" is too long", value.Text()));
    target.Assign(value.Text());
}

template <class T>
void Store(T& target, const CSourceValue& value)
{
    // An enum without a name table is given as a number of its underlying type.
    if constexpr (std::is_enum_v<T>)
        target = static_cast<T>(value.Number<std::underlying_type_t<T>>());
    else
        target = value.Number<T>();
}

/// Offers a field to one candidate after another.
class CFieldMatch
{
public:
    // Keeps a reference, so the field must outlive the match.
    explicit CFieldMatch(const SourceField& field) : m_field(field) {}

    bool Is(std::string_view key)
    {
        // Accumulates, so a later key that differs does not undo a match.
        m_matched |= key == m_field.key;
        return key == m_field.key;
    }

    template <class T>
    CFieldMatch& On(std::string_view key, T& target)
    {
        if (Is(key))
            Store(target, m_field.value);
        return *this;
    }

    /// For a list. Targets beyond its end keep their values.
    template <class... Targets>
    CFieldMatch& OnList(std::string_view key, Targets&... targets)
    {
        // Without a match the list is empty, so the check and the stores below do nothing.
        const std::vector<CSourceValue> values = Is(key) ? m_field.value.List() : std::vector<CSourceValue>();
        if (values.size() > sizeof...(targets))
            throw std::runtime_error(Format("\"%s\" has too many values", key));
        // The fold runs left to right, so values and targets pair up by position: size=2 sets the
        // width and keeps the height.
        size_t next = 0;
        ((next < values.size() ? Store(targets, values[next++]) : void()), ...);
        return *this;
    }

    // Comes last in a chain; without it a misspelt field would go unnoticed.
    void Finish() const
    {
        if (!m_matched)
            throw std::runtime_error(Format("there is no field \"%s\"", m_field.key));
    }

private:
    const SourceField& m_field;
    bool m_matched = false;
};

// Combines the named bits: "usable,stack" gives 2 | 8 = 10.
uint32_t ToFlags(const CSourceValue& names)
{
    uint32_t flags = 0;
    for (const CSourceValue& name : names.List())
        flags |= 1u << name.IndexIn(kFlagNames);
    return flags;
}

// Accepts the two group names and class numbers counted from 1, mixed freely: "human,17" gives
// 0x000FFF | 0x010000 = 0x010FFF. The remainder keeps the shift below 32, the width of the mask.
uint32_t ToClassMask(const CSourceValue& classes)
{
    uint32_t mask = 0;
    for (const CSourceValue& element : classes.List())
    {
        if (element.Text() == "human" || element.Text() == "ormun")
            mask |= element.Text() == "human" ? kHumanClasses : kOrmunClasses;
        else
            mask |= 1u << (element.Number<uint8_t>() - 1u) % 32;
    }
    return mask;
}
} // namespace

void SetField(ItemInfo& item, const SourceField& field)
{
    // Named rather than temporary, because flags, classes and attributes are matched before the
    // chain that ends in Finish.
    CFieldMatch match(field);
    // Replaces the whole set of flags, including those copied from another item.
    if (match.Is("flags"))
        item.flags = ToFlags(field.value);
    if (match.Is("classes"))
        item.classMask = ToClassMask(field.value);
    for (const Attribute attribute : kAllAttributes)
        match.On(kAttributeNames[attribute], item.attributes[attribute]);

    match.On("type", item.type)
        .OnList("size", item.width, item.height)
        .OnList("price", item.price, item.secondGoldPrice, item.secondCurrencyPrice)
        .On("computedPrice", item.priceRule)
        .On("token", item.tokenKind)
        .On("sellable", item.sellable)
        .On("tradable", item.tradable)
        .On("level", item.level)
        .On("grade", item.fixedGrade)
        .On("sockets", item.socketCount)
        .OnList("count", item.numOrDurability, item.maxNumOrDurability)
        .OnList("needs", item.requirementKind, item.requirementValue)
        .OnList("levels", item.minLevel, item.maxLevel)
        .OnList("marks", item.compensationMarks[0], item.compensationMarks[1])
        .On("kind", item.typeText)
        .On("text", item.description)
        .On("part", item.partName)
        .On("sound", item.soundName)
        .On("ground", item.groundModel)
        .On("days", item.periodDays)
        .OnList("skill", item.skillId, item.skillGrade)
        .On("quest", item.questId)
        .On("useLevel", item.minUseLevel)
        .On("war", item.warRestriction)
        .On("set", item.setId)
        .Finish();
}

void SetField(ItemInfoEx& set, const SourceField& field)
{
    auto& kinds = set.bonusKinds;
    auto& values = set.bonusValues;
    CFieldMatch(field)
        .OnList("kinds", kinds[0], kinds[1], kinds[2], kinds[3], kinds[4])
        .OnList("values", values[0], values[1], values[2], values[3], values[4])
        .On("text", set.description)
        .Finish();
}

void SetField(ChemicalInfo& rule, const SourceField& field)
{
    // An id given alone, as in first=12, keeps the count of 1 from ReadCombination.
    CFieldMatch(field)
        .OnList("first", rule.firstId, rule.firstCount)
        .OnList("second", rule.secondId, rule.secondCount)
        .OnList("result", rule.resultId, rule.resultCount)
        .OnList("ability", rule.abilityId, rule.abilityLevel)
        .On("quest", rule.questId)
        .Finish();
}

void SetField(SkillGradeInfo& grade, const SourceField& field)
{
    auto& kinds = grade.requirementKinds;
    auto& steps = grade.requirementSteps;
    // "needs" alternates kinds and steps, so two values fill the first pair and four fill both.
    // "name" can replace the name that ReadSkill gives to all grades.
    CFieldMatch(field)
        .On("name", grade.name)
        .On("text", grade.description)
        .On("type", grade.type)
        .On("target", grade.target)
        .On("weapon", grade.weaponKind)
        .On("effect", grade.effect)
        .On("toggleEffect", grade.toggleEffect)
        .On("motion", grade.motion)
        .OnList("needs", kinds[0], steps[0], kinds[1], steps[1])
        .OnList("cost", grade.baseCost, grade.costPerLevel, grade.extraCost)
        .On("charge", grade.chargeStep)
        .On("parent", grade.parentId)
        .On("linked", grade.linkedId)
        .On("coolDown", grade.coolDown)
        .On("points", grade.pointCost)
        .On("value", grade.value)
        .On("extent", grade.extent)
        .On("column", grade.column)
        .On("chained", grade.chained)
        .On("classSkill", grade.classSkill)
        .On("breaksCharge", grade.breaksCharge)
        .On("hits", grade.hitCount)
        .On("tracked", grade.tracked)
        .On("lock", grade.lockCode)
        .On("attackValue", grade.attackValue)
        .Finish();
}

void SetField(MonsterProtoType& monster, const SourceField& field)
{
    // "box" takes both minimums before the maximums, x before z: box=-35,-55,35,55 equals the
    // default monster's.
    CFieldMatch(field)
        .On("model", monster.modelFile)
        .On("kind", monster.kind)
        .On("nation", monster.nation)
        .OnList("speeds", monster.walk.speed, monster.run.speed, monster.dash.speed)
        .OnList("box", monster.minX, monster.minZ, monster.maxX, monster.maxZ)
        .OnList("scale", monster.scale, monster.effectScale)
        .On("underground", monster.underground)
        .On("detail", monster.hasDetailLevels)
        .On("hp", monster.status.maxHP)
        .On("mp", monster.status.maxMP)
        .On("price", monster.price)
        .On("build", monster.buildInfo)
        .On("upgrade", monster.upgradeInfo)
        .On("discount", monster.discount)
        .Finish();
}
} // namespace sample
