/*
 * Gives each test an empty creature registry that serves as the global one while the fixture
 * lives, and a short way to add a player to it.
 */
#pragma once

#include "client/game/creature/CreatureCallbacks.h"
#include "client/game/creature/CreatureManager.h"
#include "tests/client/engine/character/SampleCharacters.h"
#include "tests/support/windows/ObservedBoxes.h"

namespace test
{
/// A creature registry of its own, installed over the sample install's character manager.
class CreatureFixture : public SampleCharacters
{
protected:
    explicit CreatureFixture(const DeviceOptions& options = {}) : SampleCharacters(options)
    {
        m_previous = &GetCreatureMgr();
        SetCreatureMgr(&m_registry);
    }

    ~CreatureFixture() override
    {
        // The creatures go first, while their registry is still installed and the base class,
        // destroyed later, still exists.
        m_registry.RemoveAll();
        GetCreatureCallbacks() = {};
        // The global pointer must not be left on m_registry, which dies with this object.
        SetCreatureMgr(m_previous == &m_registry ? nullptr : m_previous);
    }

    CCreatureManager& Creatures() { return m_registry; }

    /// A human player with no equipment.
    TAVCreature* AddPlayer(uint32_t id, const CVector3& position = {100, 0, 100}, const char* file = "PC_MAN.GCMDS",
                           const char* hair = "HAIR01")
    {
        const auto added =
            m_registry.AddPlayerCreature(id, "player", file, "FACE01", hair, {}, 0, 0, position, 0, false);
        EXPECT_TRUE(added) << id;
        return added.creature;
    }

private:
    CCreatureManager m_registry;
    CCreatureManager* m_previous = nullptr;
};
} // namespace test
