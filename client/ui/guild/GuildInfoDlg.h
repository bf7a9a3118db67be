#pragma once

// The guild rights window: for each guild action, which ranks may use it. The master edits and saves it; every
// other rank sees it read-only. The rank and the record it shows are the own guild's standing (OwnGuild.h).

#include "client/gui/window/GUIDialog.h"
#include "client/net/protocol/GuildRecords.h"

#include <array>
#include <cstdint>

class CGuildInfoDlg : public CGUIDialog
{
public:
    static constexpr int kSave = 22;
    static constexpr int kPairRows = 6;
    static constexpr int kSingleRows = 3;
    /// The boxes of rows 1 to 6: the first stands for rank 3, the second for rank 2.
    static constexpr std::array<int, kPairRows> kFirstBoxes = {0, 2, 4, 6, 8, 16};
    static constexpr std::array<int, kPairRows> kSecondBoxes = {1, 3, 5, 7, 9, 17};
    /// The boxes of rows 7 to 9, which stand for rank 2.
    static constexpr std::array<int, kSingleRows> kSingleBoxes = {19, 20, 21};

    CGuildInfoDlg();
    ~CGuildInfoDlg() override;

    /// A rank of 0 keeps the stored one.
    void SetGuildInfo(const GuildRights& rights, uint8_t rank);
    /// The record as the boxes say it.
    GuildRights ReadBoxes() const;
    void Save();

    void Show(bool visible) override;
    void Update(bool& handled, bool& over) override;

protected:
    void OnControl(const ControlEvent& event) override;
};
