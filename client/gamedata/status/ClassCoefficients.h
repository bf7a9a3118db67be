#pragma once

#include "client/gamedata/tables/Attribute.h"
#include "client/gamedata/tables/RecordFields.h"

/// What a class adds to one rating for each point that one attribute lies above the floor.
struct ClassCoefficient
{
    RequirementKind source = RequirementKind::None;
    float factor = 0;
};

/// All empty for a number that is no class.
const PerAttribute<ClassCoefficient>& GetClassCoefficients(uint8_t classId);
