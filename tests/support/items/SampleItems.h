#pragma once

// The sample install's items as the client has them, for tests that work out what a window shows or what a server
// must answer by the client's own item rules.

#include "client/gamedata/item/Item.h"
#include "client/gamedata/tables/ItemMgr.h"
#include "common/base/Bytes.h"
#include "tools/standin/Carried.h"

#include <cstdint>
#include <memory>

namespace test
{
/// The sample install's item table with its exchange lists, read on the first call. A failed read fails the test
/// that called.
const CItemMgr& SampleItems();

/// The item as the client makes it from its record; null when the record is damaged or names an unknown item.
std::unique_ptr<CItem> ItemFromRecord(ByteView record);

/// A piece of that equipment as a refreshed shop rolls it at grade A, every attribute reaching the grade; an empty
/// item, and the test's failure, for an unknown prototype.
standin::CarriedItem RolledPiece(uint16_t prototype);
} // namespace test
