/*
 * Fills a read-only window from a quest entry and, separately, writes a line of progress to the
 * chat. SetQuest copies the texts of the definition and the current phase into list boxes and
 * labels, then resolves the phase's first trigger to a name and a done/total count. NotifyProgress
 * resolves the same trigger by the same rules but needs no window, so it works on the entry alone.
 * Both read the first counter as what is still left to do, not as what is done. The constructor
 * registers the window in a file-level pointer, which GetQuestDetailDlg hands out until the
 * destructor clears it.
 */
#include "client/ui/quest/QuestDetailDlg.h"

#include "client/core/NetworkData.h"
#include "client/gamedata/npc/NPCMgr.h"
#include "client/gamedata/quest/QuestLog.h"
#include "client/gamedata/tables/ItemMgr.h"
#include "client/gamedata/tables/MonsterMgr.h"
#include "client/gui/format/TextUtil.h"
#include "client/gui/list/GUIListBox.h"
#include "client/gui/text/TextTable.h"
#include "client/gui/widgets/GUILabel.h"
#include "client/ui/chat/ChatDlg.h"
#include "client/ui/quest/QuestText.h"
#include "common/base/Format.h"
#include "common/base/Text.h"

namespace
{
using Control = CQuestDetailDlg::Control;

CQuestDetailDlg* g_questDetailDlg = nullptr;

// This bit in a trigger's target decides how the target is read: set, it is looked up as an NPC;
// clear, it is an item or a monster according to the trigger's kind.
constexpr uint32_t kNpcTargetFlag = 0x40000000;
constexpr uint32_t kFrame = 0xFFB99E6B;
constexpr int kPickedText = 4264;
constexpr int kDefeatedText = 4265;

constexpr WindowLayout kLayout = {.size = {256, 422}, .frameType = 1};
constexpr GUIPoint kStart = {256, 135};
constexpr BodyMark kMarks[] = {
    Line({2, 0}, {251, 22}, 0xC0000000), Line({2, 20}, {251, 1}, kFrame),  Box({7, 49}, {242, 76}, kFrame),
    Box({7, 151}, {242, 97}, kFrame),    Box({7, 272}, {242, 67}, kFrame), Box({7, 367}, {170, 19}, kFrame),
    Box({181, 367}, {68, 19}, kFrame),
};

const ControlLayout kControls[] = {
    Label({8, 18}, ControlLayout::kNoText, Control::TitleValue),
    Label({182, 18}, ControlLayout::kNoText, Control::LevelValue),
    Label({8, 49}, 1947),
    Label({182, 49}, ControlLayout::kNoText, Control::ShortCaptionValue),
    ListBox(Control::ShortList, {8, 67}, {237, 69}),
    Label({8, 151}, 1948),
    ListBox(Control::PhaseList, {8, 169}, {237, 91}),
    Label({8, 272}, 1954),
    ListBox(Control::RewardList, {8, 291}, {237, 60}),
    Label({8, 364}, 1949),
    Label({10, 386}, ControlLayout::kNoText, Control::TargetValue),
    Label({182, 364}, 1950),
    Label({189, 386}, ControlLayout::kNoText, Control::CountValue),
};

std::string_view ItemName(uint32_t target)
{
    // The item lookup takes 16 bits, so the upper half of the target is masked off: 0x00011234 is
    // looked up as 0x1234. An unknown item gives an empty name, which the callers take as nothing
    // to show.
    const ItemInfo* item = CItemMgr::GetInstance().GetItemInfo(static_cast<uint16_t>(target & 0xFFFF));
    return item ? item->name.View() : std::string_view();
}

std::string_view MonsterName(uint32_t target)
{
    // The monster lookup takes the whole target, unlike the item lookup above.
    const MonsterProtoType* monster = CMonsterMgr::GetInstance().GetMonsterInfo(target);
    return monster ? monster->name.View() : std::string_view();
}
} // namespace

CQuestDetailDlg::CQuestDetailDlg()
{
    SetUpFrame(kLayout, kMarks);
    SetPosition(kStart.x, kStart.y);
    BuildControls(kControls);
    Show(false);
    g_questDetailDlg = this;
}

CQuestDetailDlg::~CQuestDetailDlg()
{
    // If a newer window has registered itself meanwhile, its pointer must survive the destruction
    // of this one.
    if (g_questDetailDlg == this)
        g_questDetailDlg = nullptr;
}

CQuestDetailDlg* GetQuestDetailDlg()
{
    return g_questDetailDlg;
}

void CQuestDetailDlg::SetTitle(std::string_view title)
{
    Get<CGUILabel>(Control::TitleValue).SetText(CutText(title, questui::kLineSize));
}

const std::string& CQuestDetailDlg::GetTitle() const
{
    return Get<CGUILabel>(Control::TitleValue).GetText();
}

void CQuestDetailDlg::ClearLists()
{
    for (const Control list : {Control::ShortList, Control::PhaseList, Control::RewardList})
        Get<CGUIListBox>(list).ClearRows();
}

void CQuestDetailDlg::SetQuest(const QuestEntry& quest)
{
    // The lists are cleared before the check, so a quest without a definition or phase leaves them
    // empty; AddTextRows only appends, so without this the rows of the last quest would remain.
    ClearLists();
    const CQuestData* definition = quest.definition;
    const QuestPhase* phase = quest.phase;
    if (!definition || !phase)
        return;
    questui::AddTextRows(Get<CGUIListBox>(Control::ShortList), definition->shortDescription);
    questui::AddTextRows(Get<CGUIListBox>(Control::PhaseList), phase->text);
    questui::AddTextRows(Get<CGUIListBox>(Control::RewardList), definition->awardText);
    SetTitle(definition->title);
    Get<CGUILabel>(Control::LevelValue).SetText(CutText(definition->levelText, questui::kLineSize));
    Get<CGUILabel>(Control::ShortCaptionValue).SetText(" ");

    if (phase->triggers.empty())
        return;
    const QuestTrigger& trigger = phase->triggers.front();
    auto& target = Get<CGUILabel>(Control::TargetValue);
    auto& count = Get<CGUILabel>(Control::CountValue);
    // The flag is tested before the kind, because an NPC target has no count and its kind is never
    // looked at. The lookup gets the target with the flag still in it.
    if ((trigger.target & kNpcTargetFlag) != 0)
    {
        const CNPCInfo* npc = CNPCMgr::GetInstance().FindNPC(trigger.target);
        // The name ends at its first backslash; a double-byte character whose second byte is one goes on.
        const std::string name = npc ? StrTokCopy(npc->name, "\\") : std::string();
        target.SetText(CutText(name, questui::kLineSize));
        count.SetText("");
        return;
    }
    // Without counters the full count is taken as remaining, so the label shows zero done.
    const uint32_t remaining = quest.counters.empty() ? trigger.count : quest.counters.front();
    std::string_view name;
    // A Fame trigger has no name to look up; its name stays empty and both labels are blanked
    // below, as for an unknown item or monster.
    if (trigger.kind == QuestTriggerKind::Pick)
        name = ItemName(trigger.target);
    else if (trigger.kind != QuestTriggerKind::Fame)
        name = MonsterName(trigger.target);
    if (name.empty())
    {
        target.SetText("");
        count.SetText("");
        return;
    }
    target.SetText(CutText(name, questui::kLineSize));
    // The counter runs down, so done is count minus remaining: with a count of 10 and 7 remaining
    // the label reads 3 / 10.
    count.SetText(Format(" %2d / %2d", static_cast<int32_t>(trigger.count - remaining), trigger.count));
}

void CQuestDetailDlg::NotifyProgress(const QuestEntry& quest)
{
    if (!quest.definition || !quest.phase || quest.phase->triggers.empty() || quest.counters.empty())
        return;
    const QuestTrigger& trigger = quest.phase->triggers.front();
    const uint32_t remaining = quest.counters.front();
    // A remaining number equal to the count means that nothing has been done yet, so there is no
    // line to write; NPC targets have no progress at all.
    if ((trigger.target & kNpcTargetFlag) != 0 || remaining == trigger.count)
        return;
    std::string_view name;
    int format = 0;
    if (trigger.kind == QuestTriggerKind::Pick)
    {
        name = ItemName(trigger.target);
        format = kPickedText;
    }
    else if (trigger.kind == QuestTriggerKind::Kill)
    {
        name = MonsterName(trigger.target);
        format = kDefeatedText;
    }
    CChatDlg* chat = GetChatDlg();
    // A kind other than Pick or Kill leaves the name empty and the format at 0, and this check
    // returns before that format is used.
    if (name.empty() || !chat)
        return;
    const CNetworkData* network = FindNetworkData();
    // Without network data the line is added under the character id 0.
    chat->AddMessage(FormatTableText(format, name, static_cast<int32_t>(trigger.count - remaining), trigger.count),
                     network ? network->ownCharacterId : 0, ChatType::kProgress);
}
