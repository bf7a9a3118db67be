/*
 * Fixture for tests of the game tables: a test fills the global managers from table source text or
 * writes one packed table to disk, and the destructor resets the state that tests share.
 */
#pragma once

#include "client/gamedata/GameTables.h"
#include "client/gamedata/item/ItemFactory.h"
#include "client/gamedata/ServerProfile.h"
#include "client/gamedata/tables/ItemMgr.h"
#include "client/gamedata/tables/SkillMgr.h"
#include "client/script/Script.h"
#include "tests/support/Hex.h"
#include "tests/support/TempFolder.h"
#include "tools/sample/writers/tables/GameTableSet.h"

#include <gmock/gmock.h>

/// Leaves the tables, the server profile and the scripts' error handler as a new process has them.
class TablesTest : public testing::Test
{
protected:
    ~TablesTest() override
    {
        // Members are destroyed after this body, so the tables are unloaded while the temporary
        // folder still exists.
        UnloadGameTables();
        CItemFactory::DestroyInstance();
        GetServerProfile() = {};
        // Puts back the handler that was in place before the member's initialiser installed a
        // silent one.
        ScriptSetErrorHandler(m_scriptErrorHandler);
    }

    static void UseTables(std::string_view source)
    {
        const sample::CGameTableSet tables(source);
        Items().SetItems(sample::TableContents(tables.items));
        Items().SetExtensions(sample::TableContents(tables.sets));
        Items().SetChemicals(sample::TableContents(tables.combinations));
        Items().SetCompensation(tables.CompensationContents());
        CSkillMgr::GetInstance().SetSkills(sample::TableContents(tables.skills));
    }

    static CItemMgr& Items() { return CItemMgr::GetInstance(); }

    std::string WriteTable(std::string_view hex, KeyRow row)
    {
        // The file name is fixed, so two calls within one test name the same file.
        return m_folder.Write("table.gsf", PackContainer(test::Hex(hex), row));
    }

    test::CTempFolder m_folder;
    /// The loaders install their own.
    ScriptErrorHandler m_scriptErrorHandler = ScriptSetErrorHandler([](const char*) {});
};
