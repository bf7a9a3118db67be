/*
 * Supplies the fixture for the status tests: a character status wired to a host that stands in for
 * the game world. Questions the status asks are answered from fields a test can set, and most
 * requests are written down as short text lines in the order they come. A test changes the
 * character or the host, runs the status, and compares what TakeCalls hands back. Changes to the
 * character's raw data need Recompute before the final status reflects them.
 */
#pragma once

#include "client/gamedata/status/CharStatus.h"
#include "client/gamedata/StatusHost.h"
#include "common/base/Format.h"
#include "tests/client/gamedata/tables/TablesTest.h"

/// A world with the player's creature in it, which writes down what it is asked to do.
struct RecordingHost : CStatusHost
{
    std::string_view GetText(uint32_t number) override { return number == 3812 ? "Highkeep" : ""; }
    // The quest test relies on zone 8: of two quests alike but for number and zone, the one for
    // zone 8 is found.
    uint32_t GetCurrentZone() override { return 8; }
    bool HasOwnCreature() override { return true; }
    bool IsOwnCreatureCasting() override { return casting; }
    bool IsOwnCreatureFrozen() override { return frozen; }
    bool CheckOwnTimedFlag() override { return timedFlag; }
    std::optional<OwnVitals> GetOwnVitals() override { return vitals; }
    std::optional<uint8_t> GetUpgradeStep(CreatureId) override { return upgradeStep; }
    bool CanStartSkill() override { return true; }

    void SetCreatureParty(CreatureId id, uint32_t party) override { Note("party %d %d", id, party); }
    void PlayItemSound(std::string_view path, int) override { Note("sound %s", path); }
    void ShowOutfitView(OutfitView view) override { Note("outfit %d", static_cast<int>(view)); }
    void RequestQuickSlotRelease(const CSlotItem&, size_t slot) override { Note("release %d", slot); }
    void ShowSkillRefusal(uint32_t text) override { Note("text %d", text); }
    // The speeds are kept as values and leave no line, so they do not disturb a test that compares
    // calls.
    void SetOwnMoveSpeeds(float run, float walk) override
    {
        runSpeed = run;
        walkSpeed = walk;
    }
    void PlayOwnMotion(std::string_view name) override { Note("motion %s", name); }
    void StartSkill(const SkillStart& start) override { Note("start %x %d", start.skillId, start.step.Index()); }
    void ShowQuestRefusal(std::string_view text) override { Note("refusal %s", text); }
    void ShowQuestMessages(const QuestMessageBox& box) override { Note("box %d %d", box.buttonStyle, +box.modeFlag); }
    void EnterTheaterMode() override { Note("theatre"); }

    void AddSkillLine(SkillLineKind kind, CSlotItem& skill, uint8_t index) override
    {
        Note("line %d %x %d at %d", static_cast<int>(kind), skill.GetProtoID(), skill.GetGrade(), index);
    }

    template <class... Values>
    void Note(const char* format, const Values&... values)
    {
        calls.push_back(Format(format, values...));
    }

    std::vector<std::string> calls;
    float runSpeed = 0;
    float walkSpeed = 0;
    bool casting = false;
    bool frozen = false;
    bool timedFlag = false;
    // Emptying this makes the skill check answer NoCreature, although HasOwnCreature goes on
    // answering true.
    std::optional<OwnVitals> vitals = OwnVitals{100, 100, 20};
    std::optional<uint8_t> upgradeStep;
};

/// Starts with a class-1 character of level 1 whose attributes are all 20.
class StatusTest : public TablesTest
{
protected:
    // The host and the character's data must be in place before UpdateStatus, which works from
    // them. A derived fixture loads its tables after this first calculation.
    StatusTest()
    {
        SetStatusHost(&m_host);
        Profile().classId = 1;
        Profile().level = 1;
        m_status.character.stats.attributes = {20, 20, 20, 20, 20};
        m_status.UpdateStatus();
    }

    // This body runs before the members are destroyed, so the global pointer is cleared while
    // m_host still exists.
    ~StatusTest() override { SetStatusHost(nullptr); }

    /// One piece of equipment of each type, whose identifier is the type's number.
    static std::string EveryType()
    {
        std::string source;
        for (size_t type = 1; type < kItemTypeNames.size(); ++type)
            source += Format("item %d \"A\" type=%s flags=equipment\n", type, kItemTypeNames[type]);
        return source;
    }

    static SlotPtr Make(uint16_t id, ItemPos pos = {}) { return CSlotItem::CreateFromProtoID(id, pos); }
    // Works with the rows of EveryType, where an item's number equals its type.
    static SlotPtr Make(ItemType type) { return type == ItemType::None ? nullptr : Make(static_cast<uint16_t>(type)); }

    // The number must belong to equipment in the loaded tables, as the results are dereferenced
    // unchecked.
    CEquipment& Wear(size_t slot, uint16_t id)
    {
        m_status.SetEquipItem(slot, Make(id), false);
        return *m_status.GetEquipItem(slot)->GetItem().AsEquipment();
    }

    // Replaces the whole record, so earlier entries and skill points are gone. The copy does not
    // check that entries has room for the list.
    void Learn(std::initializer_list<LearnedSkillRecord> skills)
    {
        m_status.learnedSkills = {.learnedCount = static_cast<uint16_t>(skills.size())};
        std::ranges::copy(skills, m_status.learnedSkills.entries.begin());
    }

    const StatusRecord& Recompute(Hand hand = Hand::Main)
    {
        m_status.UpdateStatus(StatusUpdate::All, hand);
        return m_status.GetFinalStatus();
    }

    CharacterProfile& Profile() { return m_status.character.profile; }
    // Empties the list as it hands it over, so a second call returns just what was written since
    // the first.
    std::vector<std::string> TakeCalls() { return std::exchange(m_host.calls, {}); }

    // Declared before m_status and therefore destroyed after it.
    RecordingHost m_host;
    CCharStatus m_status;
};
