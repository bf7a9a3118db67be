#pragma once

#include "client/gamedata/relation/RelationRecord.h"

/// Whether creatures of the attacker's sort can ever harm those of the target's.
bool CanSideAttack(const RelationRecord& attacker, const RelationRecord& target);
