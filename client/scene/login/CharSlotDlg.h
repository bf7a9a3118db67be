#pragma once

#include "client/gui/window/GUIDialog.h"
#include "client/net/protocol/UnifiedAccountPackets.h"

#include <array>
#include <optional>
#include <span>
#include <string>

/// The server choice after the account login, for an account with characters on several servers: a list of the
/// servers, the characters of the selected one with its gold and state, and a choose button. The choice goes out as
/// the unified character select and is remembered in "FastLoginSlot(Ch)", so that a later login can send it at once.
class CCharSlotDlg : public CGUIDialog
{
public:
    static constexpr int kServerCount = 7;
    static constexpr int kEntriesPerServer = 5;
    static constexpr char kFastLoginValue[] = "FastLoginSlot(Ch)";

    enum class Control
    {
        ServerList = 0,
        Choose = 1,
        GoldValue = 10,
        StateValue = 11,
        /// Three labels per entry from here on: name, class, level.
        FirstEntryLabel = 20,
    };

    struct Entry
    {
        bool used = false;
        std::string name;
        std::string className;
        std::string levelText;
        CreatureId id = 0;
        uint16_t classId = 0;
        uint8_t level = 0;
    };

    struct ServerTexts
    {
        std::string gold;
        uint8_t stateKind = 0;
    };

    CCharSlotDlg();
    ~CCharSlotDlg() override;

    static CCharSlotDlg* GetInstance();

    /// Lists `count` servers, at most seven, and keeps the home server.
    void SetServers(uint8_t homeServer, uint8_t count);
    void SetGroups(std::span<const UnifiedServerRecord> groups);
    void SetData(const std::array<CreatureId, kCharacterSlotCount>& assignedIds,
                 std::span<const UnifiedCharacterRecord> characters);
    /// The character table anew from the kept character records.
    void BuildLists();
    void BuildGroupTexts();

    /// True when a server is stored, or the key cannot be opened at all.
    bool LoadFastLoginSlot();
    /// Sends the chosen server's characters with the password as typed, and remembers the server.
    void SendChoice();
    /// Empty without a selection.
    std::string GetSelectedServerName() const;

    /// The selected server's characters, gold and state.
    void ShowServer();

    int32_t GetStoredServer() const { return m_storedServer; }
    const Entry& GetEntry(int server, int entry) const { return m_table.at(server).at(entry); }
    const ServerTexts& GetServerTexts(int server) const { return m_texts.at(server); }

    void OnShow(CGUIObject* sender) override;
    void Update(bool& handled, bool& over) override;

    /// Server number 21 is listed as the seventh; nothing for a number outside 1 to 7 and 21.
    static std::optional<int> ServerRow(uint8_t server);
    /// The highest set bit of the state flags: 1 for 1, 2 for 2, 3 for 4, 4 for 8; 0 when none is set.
    static uint8_t StateKind(uint8_t flags);

protected:
    void OnControl(const ControlEvent& event) override;

private:
    std::array<ServerTexts, kServerCount> m_texts{};
    uint8_t m_homeServer = 0;
    uint8_t m_serverCount = 0;
    std::array<CreatureId, kCharacterSlotCount> m_assignedIds{};
    std::vector<UnifiedCharacterRecord> m_characters;
    std::vector<UnifiedServerRecord> m_groups;
    std::array<std::array<Entry, kEntriesPerServer>, kServerCount> m_table{};
    int32_t m_storedServer = -1;
};
