#pragma once

#include "client/gamedata/quest/QuestData.h"
#include "client/gamedata/skill/SkillIds.h"
#include "client/gamedata/slot/SlotItem.h"

#include <optional>

struct QuestEntry;

/// From the character data of the player's creature.
struct OwnVitals
{
    int hitPoints = 0;
    int mana = 0;
    int level = 0;
};

struct SkillStart
{
    uint16_t skillId = 0;
    SkillStep step{};
    uint8_t lockCode = 0;
    uint8_t attackValue = 0;
};

/// Which garment the equipment panel of the first race shows.
enum class OutfitView : uint8_t
{
    Shirt,
    Tunic,
    Armour,
};

enum class SkillLineKind : uint8_t
{
    // On the skill panel.
    Class,
    Learned,
    Alternate, ///< Follows the learned skill that it is linked to.
    // On the ability panel.
    Ability,
};

struct QuestMessageBox
{
    std::span<const QuestMessage> lines{};
    uint32_t buttonStyle = 0;
    bool modeFlag = false;
};

/// All that the game data needs of the creatures, windows, sounds and requests above it. The defaults are those of a
/// client that is not in the world: nothing exists and nothing happens.
class CStatusHost
{
public:
    virtual ~CStatusHost() = default;

    virtual std::string_view GetText(uint32_t /*number*/) { return {}; }
    virtual uint32_t GetCurrentZone() { return 0; }
    virtual uint32_t GetOwnNation() { return 0; }

    virtual bool HasOwnCreature() { return false; }
    virtual bool IsOwnCreatureCasting() { return false; }
    /// Under status effect 21.
    virtual bool IsOwnCreatureFrozen() { return false; }
    /// Whether the creature's timed flag is still set.
    virtual bool CheckOwnTimedFlag() { return false; }
    /// Nothing without the creature or its character data.
    virtual std::optional<OwnVitals> GetOwnVitals() { return std::nullopt; }
    virtual void SetOwnMaxVitals(uint16_t /*maxHitPoints*/, uint16_t /*maxMana*/) {}
    virtual void SetOwnHitPoints(uint16_t /*hitPoints*/) {}
    virtual void SetOwnMana(uint16_t /*mana*/) {}
    /// The own character's running and walking speeds, in world units a second, for the character control.
    virtual void SetOwnMoveSpeeds(float /*runSpeed*/, float /*walkSpeed*/) {}

    /// In the character data of a creature in view.
    virtual void SetCreatureParty(CreatureId /*id*/, uint32_t /*partyId*/) {}
    /// Nothing unless the creature is in view.
    virtual std::optional<uint8_t> GetUpgradeStep(CreatureId /*id*/) { return std::nullopt; }

    /// Puts the item on the cursor.
    virtual void SetPickedItem(SlotPtr /*item*/, bool /*withSound*/) {}
    /// Plays a file, given from the data folder on, once.
    virtual void PlayItemSound(std::string_view /*path*/, int /*bufferCount*/) {}
    virtual void ShowOutfitView(OutfitView /*view*/) {}
    /// Asks the server to empty a quick slot: a quick-slot move to the container None with the value 1.
    virtual void RequestQuickSlotRelease(const CSlotItem& /*item*/, size_t /*slot*/) {}
    /// Clears the creature's action marks and stops the notice countdown.
    virtual void OnSelectionChanged() {}
    virtual void UpdateItemSkillToggle(CSlotItem* /*skill*/) {}

    /// False while a cast awaits its reply, or the creature is missing, dead, without a model or of character type 5.
    virtual bool CanStartSkill() { return false; }
    /// Prints a text of the text table as a system line of the chat.
    virtual void ShowSkillRefusal(uint32_t /*textNumber*/) {}
    virtual void PlayOwnMotion(std::string_view /*name*/) {}
    /// Drops the creature's pending action, sends its position, starts the cool-down display and plays the attack.
    virtual void StartSkill(const SkillStart& /*start*/) {}

    /// The slots of all lines are about to be destroyed.
    virtual void ClearSkillPanels() {}
    /// `index` is that of the learned entry or the class skill, or 255 for the social action.
    virtual void AddSkillLine(SkillLineKind /*kind*/, CSlotItem& /*skill*/, uint8_t /*index*/) {}
    /// The third panel is refreshed only with a value other than 0.
    virtual void LayOutSkillPanels(uint16_t /*thirdPanelValue*/) {}

    /// Updates the quest's line in the quest window, and the detail window.
    virtual void OnQuestPhaseChanged(const QuestEntry& /*quest*/) {}
    /// In a message box of style 0 and width 200.
    virtual void ShowQuestRefusal(std::string_view /*text*/) {}
    virtual void ShowQuestMessages(const QuestMessageBox& /*box*/) {}
    /// Hides the interface for a cut scene.
    virtual void EnterTheaterMode() {}
};

CStatusHost& GetStatusHost();
/// Null restores the defaults. The game state installs the game's host while it lives.
void SetStatusHost(CStatusHost* host);
