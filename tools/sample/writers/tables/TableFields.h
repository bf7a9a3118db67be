#pragma once

// Which field of a source sets what in a record. tools/sample/content/tables/README.md lists them.

#include "client/gamedata/tables/ItemInfo.h"
#include "client/gamedata/tables/MonsterProtoType.h"
#include "client/gamedata/tables/SkillProtoType.h"
#include "tools/sample/writers/tables/TableSource.h"

namespace sample
{
// Each throws for a field that the record does not have.
void SetField(ItemInfo& item, const SourceField& field);
void SetField(ItemInfoEx& set, const SourceField& field);
void SetField(ChemicalInfo& rule, const SourceField& field);
void SetField(SkillGradeInfo& grade, const SourceField& field);
void SetField(MonsterProtoType& monster, const SourceField& field);
} // namespace sample
