/*
 * Lets the player pick a server and sends that choice as the unified character select. `SetGroups`
 * and `SetData` only copy the records; `BuildGroupTexts` and `BuildLists` turn the copies into
 * tables by list row, and `ShowServer` writes the selected row of those tables into the labels.
 * `SendChoice` takes the server from `m_storedServer`, or from the list while that is -1, so
 * `LoadFastLoginSlot` has to run first if a remembered server is to count. The choose button does
 * not send by itself: it goes through a question that the login scene asks.
 */
#include "client/scene/login/CharSlotDlg.h"

#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/gui/format/TextUtil.h"
#include "client/gui/list/GUIListBox.h"
#include "client/gui/text/TextTable.h"
#include "client/gui/widgets/GUILabel.h"
#include "client/gui/window/GUIWindowButtons.h"
#include "client/net/ClientSocket.h"
#include "client/scene/login/LoginDlg.h"
#include "client/scene/login/LoginScene.h"
#include "client/scene/SceneMgr.h"
#include "common/base/Format.h"
#include "common/platform/Registry.h"

namespace
{
CCharSlotDlg* g_instance = nullptr;

using Control = CCharSlotDlg::Control;

namespace Text
{
constexpr int kChoose = 3389;
constexpr int kTitle = 3390;
constexpr int kServers = 3391;
constexpr int kGoldCaption = 3392;
constexpr int kStateCaption = 3393;
constexpr int kNoGold = 3395;
constexpr int kState = 3396;
} // namespace Text

constexpr uint32_t kPale = 0xFFFFFFB2;
// `ServerRow` puts this number on the last row, index 6, which number 7 maps to as well.
constexpr uint8_t kSeventhServerNumber = 21;
constexpr size_t kNameLimit = 31;

constexpr WindowLayout kLayout = {.size = {256, 305}, .frameType = 1, .centred = true};
constexpr BodyMark kMarks[] = {
    Box({2, 20}, {252, 1}, 0xFF946B42, 0x80000000),
    Box({4, 49}, {248, 194}, 0xFF946B42, 0x80000000),
    Box({7, 52}, {83, 187}),
    Box({92, 52}, {157, 35}),
    Box({92, 90}, {157, 35}),
    Box({92, 128}, {157, 35}),
    Box({92, 166}, {157, 35}),
    Box({92, 204}, {157, 35}),
    Box({7, 248}, {157, 35}),
};

// The y of an entry's class and level labels: 87, 125, 163, 201 and 239 for entries 0 to 4. The
// step of 38 is also that of the five entry boxes in `kMarks`, so the two have to change together.
constexpr int EntryY(int entry)
{
    return 87 + 38 * entry;
}

// Control ids run in threes from `FirstEntryLabel`: entry 2, part 1 (the class) is 20 + 2 * 3 + 1
// = 27. Five entries take the ids 20 to 34, which no other control may use.
constexpr int EntryLabel(int entry, int part)
{
    return static_cast<int>(Control::FirstEntryLabel) + entry * 3 + part;
}

// Labels without a text have an id, because `ShowServer` fills them; the captions keep their table
// text and need none.
constexpr ControlLayout kControls[] = {
    ListBox(Control::ServerList, {14, 74}, {75, 179}),
    Button(Control::Choose, {170, 274}, 5, Text::kChoose),
    Label({7, 19}, Text::kTitle),
    Label({8, 47}, Text::kServers),
    Label({15, 268}, Text::kGoldCaption).Colour(kPale),
    Label({15, 283}, Text::kStateCaption).Colour(kPale),
    Label({70, 268}, ControlLayout::kNoText, Control::GoldValue).Colour(kPale),
    Label({70, 283}, ControlLayout::kNoText, Control::StateValue).Colour(kPale),
#define ENTRY_LABELS(k)                                                                                                \
    Label({100, EntryY(k) - 15}, ControlLayout::kNoText, EntryLabel(k, 0)),                                            \
        Label({100, EntryY(k)}, ControlLayout::kNoText, EntryLabel(k, 1)).Colour(kPale),                               \
        Label({168, EntryY(k)}, ControlLayout::kNoText, EntryLabel(k, 2)).Colour(kPale)
    ENTRY_LABELS(0),
    ENTRY_LABELS(1),
    ENTRY_LABELS(2),
    ENTRY_LABELS(3),
    ENTRY_LABELS(4),
#undef ENTRY_LABELS
};
} // namespace

CCharSlotDlg::CCharSlotDlg()
{
    SetUpFrame(kLayout, kMarks);
    BuildControls(kControls);
    Show(false);
    g_instance = this;
}

CCharSlotDlg::~CCharSlotDlg()
{
    // A window made later has put its own pointer here, and that one must stay.
    if (g_instance == this)
        g_instance = nullptr;
}

CCharSlotDlg* CCharSlotDlg::GetInstance()
{
    return g_instance;
}

std::optional<int> CCharSlotDlg::ServerRow(uint8_t server)
{
    // Tested before the range, which 21 would fail: 21 gives row 6, 3 gives row 2, while 0 and 8
    // give nothing.
    if (server == kSeventhServerNumber)
        return kServerCount - 1;
    if (server >= 1 && server <= kServerCount)
        return server - 1;
    return std::nullopt;
}

uint8_t CCharSlotDlg::StateKind(uint8_t flags)
{
    // Runs downwards from bit 3, so the highest bit wins: flags 0x05 give 3, because bit 2 is met
    // before bit 0. Higher bits are ignored, so 0x10 gives 0.
    for (uint8_t kind = 4; kind >= 1; --kind)
    {
        if (flags & (1u << (kind - 1)))
            return kind;
    }
    return 0;
}

void CCharSlotDlg::SetServers(uint8_t homeServer, uint8_t count)
{
    m_homeServer = homeServer;
    // Rows index tables of seven, so a count of 9 becomes 7. `SendChoice` checks its row against
    // this value.
    m_serverCount = std::min<uint8_t>(count, kServerCount);
    CGUIListBox& list = Get<CGUIListBox>(Control::ServerList);
    list.Clear();
    for (int row = 0; row < m_serverCount; ++row)
        list.AddRow(TableText(kFirstIntegrationServerText + row), 0xFFFFFFFF, 0xFFFFFF00);
    // The first server is preselected so that `ShowServer` and `SendChoice` find a row; -1 means
    // no selection.
    list.SetSelectedRow(m_serverCount > 0 ? 0 : -1);
}

// Keeps a copy, so the caller's records need not outlive the call. The texts follow only with the
// next `BuildGroupTexts`.
void CCharSlotDlg::SetGroups(std::span<const UnifiedServerRecord> groups)
{
    m_groups.assign(groups.begin(), groups.end());
}

// A non-zero assigned id marks a slot that `SendChoice` leaves at 0 in its request. The character
// table stays as it was until `BuildLists` runs.
void CCharSlotDlg::SetData(const std::array<CreatureId, kCharacterSlotCount>& assignedIds,
                           std::span<const UnifiedCharacterRecord> characters)
{
    m_assignedIds = assignedIds;
    m_characters.assign(characters.begin(), characters.end());
}

void CCharSlotDlg::BuildLists()
{
    // Emptied first, so that a repeated call does not keep old characters. An unfilled entry has
    // an empty name, by which `ShowServer` knows to blank its labels.
    m_table = {};
    // The next free entry of each row: records of different servers may come mixed, and within a
    // row they keep their order.
    std::array<int, kServerCount> filled{};
    for (const UnifiedCharacterRecord& character : m_characters)
    {
        const std::optional<int> row = ServerRow(character.server);
        // Drops a character of an unlisted server and the sixth and later ones of a listed server,
        // which would run past the row's five entries.
        if (!row || filled[*row] >= kEntriesPerServer)
            continue;
        Entry& entry = m_table[*row][filled[*row]++];
        entry.used = true;
        // Without a terminator `find` gives npos, the largest value, and the minimum is the limit
        // of 31; a terminator at index 6 gives six characters.
        entry.name = character.name.substr(0, std::min(character.name.find('\0'), kNameLimit));
        entry.className = GetClassNameText(character.classId);
        entry.levelText = Format("Lv %d", character.level);
        entry.id = character.id;
        entry.classId = character.classId;
        entry.level = character.level;
    }
}

void CCharSlotDlg::BuildGroupTexts()
{
    // A server without a group record is left with an empty gold text and state 0. If two records
    // fall on one row, the later one wins.
    m_texts = {};
    for (const UnifiedServerRecord& group : m_groups)
    {
        const std::optional<int> row = ServerRow(group.server);
        if (!row)
            continue;
        ServerTexts& texts = m_texts[*row];
        texts.stateKind = StateKind(group.stateFlags);
        texts.gold = texts.stateKind == 0 ? TableText(Text::kNoGold) : FormatThousands(group.gold) + " Gold";
    }
}

void CCharSlotDlg::ShowServer()
{
    const int server = Get<CGUIListBox>(Control::ServerList).GetSelectedRow();
    // With no row selected the labels keep what they showed.
    if (server < 0 || server >= kServerCount)
        return;
    for (int k = 0; k < kEntriesPerServer; ++k)
    {
        const Entry& entry = m_table[server][k];
        const bool shown = !entry.name.empty();
        Get<CGUILabel>(EntryLabel(k, 0)).SetText(shown ? entry.name : std::string());
        Get<CGUILabel>(EntryLabel(k, 1)).SetText(shown ? entry.className : std::string());
        Get<CGUILabel>(EntryLabel(k, 2)).SetText(shown ? entry.levelText : std::string());
    }
    Get<CGUILabel>(Control::StateValue).SetText(Format(TableText(Text::kState), m_texts[server].stateKind));
    Get<CGUILabel>(Control::GoldValue).SetText(m_texts[server].gold);
}

bool CCharSlotDlg::LoadFastLoginSlot()
{
    const CRegistryKey key = OpenClientKey();
    // `m_storedServer` keeps its value, -1 at first, and true sends the caller on to `SendChoice`,
    // which then uses the selected row.
    if (!key)
        return true;
    const std::optional<uint32_t> stored = key.ReadDword(kFastLoginValue);
    if (!stored)
        return false;
    // Taken without a range check, which `SendChoice` makes. A stored 0xFFFFFFFF becomes -1, the
    // same as no stored server.
    m_storedServer = static_cast<int32_t>(*stored);
    return true;
}

std::string CCharSlotDlg::GetSelectedServerName() const
{
    const CGUIListBox& list = Get<CGUIListBox>(Control::ServerList);
    const std::string* text = list.GetRowText(list.GetSelectedRow());
    return text ? *text : std::string();
}

void CCharSlotDlg::SendChoice()
{
    int row = -1;
    // Stored servers count from 1 and rows from 0: a selected row 2 is kept as 3, and a stored 3
    // leads back to row 2.
    if (m_storedServer == -1)
    {
        row = Get<CGUIListBox>(Control::ServerList).GetSelectedRow();
        if (row >= 0)
            m_storedServer = row + 1;
    }
    else
    {
        row = m_storedServer - 1;
    }
    // Catches both a missing selection, row -1, and a stored number beyond the list: with four
    // servers a stored 6 gives row 5.
    if (row < 0 || row >= m_serverCount)
    {
        // A stored server that no longer exists is forgotten, so that the player can choose again.
        m_storedServer = -1;
        Show(true);
        return;
    }

    std::array<CreatureId, kCharacterSlotCount> ids{};
    for (size_t k = 0; k < kCharacterSlotCount; ++k)
    {
        // Slot k takes entry k of the chosen server only if it has no assigned id; the other slots
        // go out as 0. The test of k keeps the index within the five entries of a row.
        if (m_assignedIds[k] == 0 && k < kEntriesPerServer)
            ids[k] = m_table[row][k].id;
    }
    // While one request is under way no second is sent, and neither the window nor the registry
    // changes.
    if (CClientSocket::IsCommandPending(Command::AuthUnifiedCharSelect))
        return;
    const CLoginDlg* login = CLoginDlg::GetInstance();
    // The server expects the password as typed here, unlike the digest of the account login.
    const std::string password = login ? login->GetPasswordText() : std::string();
    SendAuthUnifiedCharSelect(AuthLink(), password, ids, static_cast<uint8_t>(m_storedServer), 0);
    // The choice is made: the list must not stay over the character select that follows.
    Show(false);
    // Reached only after the send, so an invalid row or a pending request leaves the remembered
    // server alone.
    if (const CRegistryKey key = OpenClientKey(CRegistryKey::Access::Full))
        key.WriteDword(kFastLoginValue, static_cast<uint32_t>(m_storedServer));
}

void CCharSlotDlg::OnShow(CGUIObject* sender)
{
    CGUIDialog::OnShow(sender);
    ShowServer();
}

void CCharSlotDlg::Update(bool& handled, bool& over)
{
    // Done before the base class updates, so a close button shown since the last frame is hidden
    // again first.
    if (CGUIWindowCloseButton* close = GetCloseButton())
        close->Show(false);
    CGUIDialog::Update(handled, over);
}

void CCharSlotDlg::OnControl(const ControlEvent& event)
{
    if (event.kind != ControlEventKind::Click)
        return;
    if (event.Is(Control::ServerList))
        return ShowServer();
    if (event.Is(Control::Choose))
    {
        // The question names the server selected here. Its answer reaches
        // `CLoginScene::HandleSlotConfirmation`, which shows this window again or calls
        // `SendChoice`.
        if (CLoginScene* scene = FindLoginScene())
            scene->ShowSlotConfirm();
        Show(false);
    }
}
