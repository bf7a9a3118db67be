#pragma once

// The ranking window: one page of the server's character ranking, with a class filter and page buttons.

#include "client/gui/window/GUIDialog.h"
#include "client/ui/hud/HudSprites.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

/// One ranked character, as the reply carries it.
struct RankingEntry
{
    std::string name; ///< At most 16 bytes.
    int32_t value = 0;
    uint8_t smallValue = 0;
    uint8_t classId = 0;
};

class CRankingDlg : public CGUIDialog
{
public:
    static constexpr int kRowsPerPage = 18;
    static constexpr size_t kFilterCount = 15;
    /// All classes, then the advanced classes of both races.
    static constexpr std::array<uint8_t, kFilterCount> kFilters = {0,  5,  6,  7,  8,  9,  10, 11,
                                                                   12, 19, 20, 21, 22, 23, 24};

    enum class Control
    {
        Previous = 0,
        Next = 1,
        ClassButton = 2,
        Classes = 3,
        ServerGroup,
        RankingValue,
        List,
    };

    CRankingDlg();
    ~CRankingDlg() override;

    /// A filter outside the fifteen stores only the page.
    void SetEntries(uint8_t classFilter, uint8_t page, std::span<const RankingEntry> entries);
    /// One row per stored entry of the filter; none for a filter outside the fifteen.
    void ShowEntries(uint8_t classFilter);

    uint8_t GetPage() const { return m_page; }
    int32_t GetClassFilter() const { return m_classFilter; }
    /// The filter that a combo item stands for, for the player's race; nothing outside its items.
    static std::optional<int32_t> FilterOfItem(int32_t race, int item);

    void Update(bool& handled, bool& over) override;

protected:
    void OnControl(const ControlEvent& event) override;

private:
    void Request(uint8_t page);

    CHudSprites m_sprites;
    uint8_t m_page = 0;
    int32_t m_classFilter = 0;
    std::array<std::vector<RankingEntry>, kFilterCount> m_pages;
};

CRankingDlg* GetRankingDlg();
