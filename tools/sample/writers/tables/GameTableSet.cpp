/*
 * Builds the game's tables from parsed source entries. Read parses the whole text, then ReadEntry
 * hands each entry to the reader for its kind, which finds or creates a record and usually passes
 * the fields on to SetField. Combinations, words and veins are simply appended in source order.
 * Because a "grade" entry or a "like" field looks up an earlier record, the order of entries
 * matters.
 */
#include "tools/sample/writers/tables/GameTableSet.h"

#include <algorithm>

namespace sample
{
namespace
{
/// The field that starts a record as a copy of an earlier one.
constexpr std::string_view kLike = "like";

// Values for an item whose entry leaves these fields out. The class mask is the union of the
// "human" and "ormun" masks in TableFields.cpp.
ItemInfo DefaultItem()
{
    ItemInfo item{.fixedGrade = ItemGrade::F,
                  .width = 1,
                  .height = 1,
                  .numOrDurability = 1,
                  .maxNumOrDurability = 1,
                  .classMask = 0xFF0FFF};
    item.soundName.Assign("NONE");
    item.groundModel.Assign("Scroll.V3S");
    return item;
}

SkillProtoType DefaultSkill()
{
    SkillGradeInfo grade{.hitCount = 1};
    grade.motion.Assign("NULL");
    SkillProtoType skill;
    skill.grades.fill(grade);
    return skill;
}

constexpr MonsterProtoType kDefaultMonster{.maxX = 35, .minX = -35, .maxZ = 55, .minZ = -55, .scale = 1};

template <class Key, class Record>
Record& Existing(std::map<Key, Record>& table, const CSourceValue& key)
{
    const auto found = table.find(key.Number<Key>());
    if (found == table.end())
        throw std::runtime_error(Format("%s has not been defined", key.Text()));
    return found->second;
}

/// Adds a record under the entry's first argument.
template <class Key, class Record>
std::pair<const Key, Record>& AddRecord(std::map<Key, Record>& table, const SourceEntry& entry, const Record& defaults)
{
    // The field may stand anywhere in the entry, since it is looked up before the others are
    // applied: item 2 with like=1 and level=5 copies item 1 and then changes the level.
    const auto like = std::ranges::find(entry.fields, kLike, &SourceField::key);
    const Record& model = like != entry.fields.end() ? Existing(table, like->value) : defaults;
    // A copy still holds the model's id and name, so the callers overwrite both.
    const auto [place, added] = table.emplace(entry.Argument(0).Number<Key>(), model);
    if (!added)
        throw std::runtime_error(Format("%s %s is defined twice", entry.kind, entry.Argument(0).Text()));
    return *place;
}

template <class Record>
void SetFields(Record& record, const SourceEntry& entry)
{
    for (const SourceField& field : entry.fields)
    {
        // AddRecord deals with this key; it is not a field for SetField.
        if (field.key != kLike)
            SetField(record, field);
    }
}
} // namespace

void CGameTableSet::Read(std::string_view source)
{
    // Parsing finishes before the first entry is read, so a quotation left open adds nothing; its
    // error already names the line and needs no wrapping below. Entries read before a later
    // mistake stay in the tables.
    for (const SourceEntry& entry : ParseTableSource(source))
    {
        try
        {
            ReadEntry(entry);
        }
        catch (const std::runtime_error& error)
        {
            throw std::runtime_error(Format("line %d: %s", entry.line, error.what()));
        }
    }
}

// Matches the kind exactly, case included. A new kind needs a row here and a reader.
void CGameTableSet::ReadEntry(const SourceEntry& entry)
{
    constexpr std::pair<std::string_view, void (CGameTableSet::*)(const SourceEntry&)> kReaders[] = {
        {"item", &CGameTableSet::ReadItem},
        {"set", &CGameTableSet::ReadSet},
        {"skill", &CGameTableSet::ReadSkill},
        {"grade", &CGameTableSet::ReadGrade},
        {"monster", &CGameTableSet::ReadMonster},
        {"combine", &CGameTableSet::ReadCombination},
        {"compensation", &CGameTableSet::ReadCompensation},
        {"forbid", &CGameTableSet::ReadWords},
        {"vein", &CGameTableSet::ReadVein},
    };
    for (const auto& [kind, read] : kReaders)
    {
        if (kind == entry.kind)
            return (this->*read)(entry);
    }
    throw std::runtime_error(Format("there is no entry \"%s\"", entry.kind));
}

void CGameTableSet::ReadItem(const SourceEntry& entry)
{
    auto& [id, item] = AddRecord(items, entry, DefaultItem());
    item.id = id;
    item.name.Assign(entry.Argument(1).Text());
    SetFields(item, entry);
}

void CGameTableSet::ReadSet(const SourceEntry& entry)
{
    auto& [id, set] = AddRecord(sets, entry, ItemInfoEx());
    set.setId = id;
    set.title.Assign(entry.Argument(1).Text());
    SetFields(set, entry);
}

Bytes OneSkillTable(const SkillGradeInfo& grade)
{
    // No defaults come in here: the grade is used as given, id and name included.
    SkillProtoType skill{};
    skill.grades.fill(grade);
    return TableContents(std::vector<SkillProtoType>{skill});
}

void CGameTableSet::ReadSkill(const SourceEntry& entry)
{
    auto& [id, skill] = AddRecord(skills, entry, DefaultSkill());
    // All grades receive the same fields; later "grade" entries make them differ.
    for (SkillGradeInfo& grade : skill.grades)
    {
        grade.id = id;
        grade.name.Assign(entry.Argument(1).Text());
        SetFields(grade, entry);
    }
}

// Applies to the given grade, counted from 0, and to all above it. For skill 7, grade 1 with
// cost=20 followed by grade 2 with cost=30 leaves 20 in grade 1 and 30 from grade 2 on, so lower
// grades must come first.
void CGameTableSet::ReadGrade(const SourceEntry& entry)
{
    SkillProtoType& skill = Existing(skills, entry.Argument(0));
    for (size_t grade = entry.Argument(1).Number<uint8_t>(); grade < skill.grades.size(); ++grade)
        SetFields(skill.grades[grade], entry);
}

void CGameTableSet::ReadMonster(const SourceEntry& entry)
{
    auto& [id, monster] = AddRecord(monsters, entry, kDefaultMonster);
    monster.id = id;
    monster.name.Assign(entry.Argument(1).Text());
    SetFields(monster, entry);
}

void CGameTableSet::ReadCombination(const SourceEntry& entry)
{
    // Counts start at 1, so a rule may give just the ids.
    SetFields(combinations.emplace_back(ChemicalInfo{.firstCount = 1, .secondCount = 1, .resultCount = 1}), entry);
}

void CGameTableSet::ReadCompensation(const SourceEntry& entry)
{
    const size_t list = entry.Argument(0).Number<uint8_t>();
    if (list >= compensation.size())
        throw std::runtime_error("there is no such list");
    for (const CSourceValue& item : entry.Argument(1).List())
        compensation[list].push_back(item.Number<uint16_t>());
}

void CGameTableSet::ReadWords(const SourceEntry& entry)
{
    for (const CSourceValue& word : entry.arguments)
        words.push_back(word.Text());
}

void CGameTableSet::ReadVein(const SourceEntry& entry)
{
    const CSourceValue& circle = entry.Argument(2);
    // A third argument of 100,200,30 is a circle around x 100, z 200 with radius 30; a missing
    // part throws.
    VeinPatch patch{{entry.Argument(0).Number<uint32_t>(), entry.Argument(1).Text()},
                    circle[0].Real(),
                    circle[1].Real(),
                    circle[2].Real()};
    // The keys are mineral ids here, not field names: 1201=3 means three of mineral 1201.
    for (const SourceField& mineral : entry.fields)
        patch.vein.minerals.push_back({CSourceValue(mineral.key).Number<uint16_t>(), mineral.value.Number<uint8_t>()});
    veins.push_back(std::move(patch));
}
} // namespace sample
