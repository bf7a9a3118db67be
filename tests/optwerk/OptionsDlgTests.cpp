/*
 * Drives the real options program with mouse clicks and judges it by its windows and by the
 * registry values it leaves. A test calls Start, changes lists with Choose after OpenPage has
 * brought up their page, and ends with Finish, which waits for the program to exit before the
 * stored values are read. Some tests write registry values first to play the part of a game that
 * has already run. Window handles belong to one start, so they are looked up again through
 * m_window.
 */
#include "common/base/File.h"
#include "optwerk/ResourceIds.h"
#include "tests/support/driver/DrivenProgram.h"
#include "tests/support/Environment.h"
#include "tests/support/Hex.h"
#include "tests/support/TempFolder.h"
#include "tests/support/windows/CleanClientKey.h"

#include <commctrl.h>
#include <gmock/gmock.h>

using namespace test;
using testing::HasSubstr;

namespace
{
// Holds one running program at a time. The ASSERT checks in its helpers end only the helper, not
// the test that called it, so a failed choice can cause further failures below it.
class OptionsProgram : public testing::Test
{
protected:
    OptionsProgram() { BypassWindowManager("Optwerk.exe"); }

    // Can be called again after Finish: emplace replaces the previous program, and m_window then
    // points to the new one.
    void Start()
    {
        m_program.emplace(BuiltFile("Optwerk.exe"));
        m_window = m_program->WaitForWindow("Ember Vow Options (English)");
    }

    // Waiting for the exit matters, since the registry may only be compared once the program can
    // write no more.
    void Finish(int button)
    {
        Click(Item(button));
        EXPECT_EQ(m_program->WaitForExit(), 0u);
    }

    HWND Item(int control) const { return GetDlgItem(m_window, control); }

    void OpenPage(int page, int oneOfItsControls)
    {
        // The tab control writes its answer into its own process.
        const HANDLE process = m_program->Process();
        void* answer = VirtualAllocEx(process, nullptr, sizeof(RECT), MEM_COMMIT, PAGE_READWRITE);
        RECT tab{};
        SendMessageA(Item(IDC_PAGES), TCM_GETITEMRECT, page, reinterpret_cast<LPARAM>(answer));
        ReadProcessMemory(process, answer, &tab, sizeof tab, nullptr);

        // The rectangle is relative to the tab control, so its middle is turned into a screen
        // point before the click. Edges at 10 and 70 give 40.
        Click(ScreenPoint(Item(IDC_PAGES), {(tab.left + tab.right) / 2, (tab.top + tab.bottom) / 2}));
        // A control of the new page becoming visible is the sign that the page has changed.
        ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(Item(oneOfItsControls)); }));
    }

    void Choose(int list, const std::string& entry)
    {
        HWND dropped = nullptr;
        Click(Item(list));
        // Open lists are top-level windows and every combo box has one, so they share the class
        // name. Each try goes on from the window found last; at the end the search returns null,
        // which is not visible, and the next try starts from the front.
        ASSERT_TRUE(WaitUntil(
            [&] { return IsWindowVisible(dropped = FindWindowExA(nullptr, dropped, "ComboLBox", nullptr)); }));
        // The player picks from what the open list shows, so it must be painted.
        EXPECT_TRUE(WaitUntil([&] { return BlackShare(dropped) < 0.5; })) << "unpainted list of " << entry;
        // Windows carries the string of this standard message across to the other process, so
        // unlike the tab's rectangle it needs no memory there. The -1 makes the search cover the
        // whole list.
        ClickLine(dropped, SendMessageA(Item(list), CB_FINDSTRINGEXACT, -1, reinterpret_cast<LPARAM>(entry.c_str())));
        ASSERT_TRUE(WaitUntil([&] { return !IsWindowVisible(dropped) && TextOf(Item(list)) == entry; })) << entry;
    }

    void ExpectHint(int control, const std::string& words)
    {
        MoveMouse(CenterOf(Item(LABEL_OF(control))));
        EXPECT_TRUE(WaitUntil([&] { return TextOf(Item(IDC_HINT)).find(words) != std::string::npos; })) << words;
    }

    // A missing value reads as an empty string, so a comparison with "" tells whether anything was
    // stored.
    static std::string Stored(const char* name)
    {
        return ToHex(OpenClientKey().ReadBytes(name, 999).value_or(Bytes()));
    }

    // Declared before m_program, so it is built first and destroyed last.
    CCleanClientKey m_clean;
    std::optional<CDrivenProgram> m_program;
    HWND m_window = nullptr;
};
} // namespace

TEST_F(OptionsProgram, AFirstOkWritesEverything)
{
    Start();
    Choose(IDC_RESOLUTION, "800 x 600");
    Choose(IDC_DEPTH, "32");
    OpenPage(2, IDC_PLANTS);
    Choose(IDC_CHARACTER_SHADOWS, "On");
    Choose(IDC_HOUSE_SHADOWS, "Off");
    Choose(IDC_VIEW_RANGE, "Low");
    Choose(IDC_TEXTURES, "High");
    OpenPage(3, IDC_WEATHER);
    Choose(IDC_WEATHER, "Off");
    Finish(IDOK);

    const CRegistryKey key = OpenClientKey();
    EXPECT_EQ(key.ReadString("Folder"), FolderOf(BuiltFile("Optwerk.exe")));
    const std::pair<const char*, uint32_t> words[] = {
        {"Width", 800},  {"Height", 600},  {"Depth", 32},   {"Refresh", 60},    {"WindowMode", 0},
        {"Language", 1}, {"MLSupport", 1}, {"Vertical", 0}, {"ChatDlgType", 1}, {"VisibleFlag", 15}};
    for (const auto& [name, value] : words)
        EXPECT_EQ(key.ReadDword(name), value) << name;
    // The block starts with the chosen mode in little-endian form: 800, 600 and 32 are 320, 258
    // and 20 in hexadecimal. With the 52 zero bytes it is 64 bytes long.
    EXPECT_EQ(Stored("InitValue"), ToHex(Hex("20030000 58020000 20000000 00*52")));
    EXPECT_EQ(Stored("RenderOption"), ToHex(Hex("01000000 00000000 0D000000 00*16 01000000 01000000 03000000 00000000 "
                                                "01000000 00*16 01000000*5 00000000 00000000")));

    // type starts with a value that would fail the check, so only the call can make it pass.
    // Nothing named MLSupport may be written for the whole machine.
    DWORD type = REG_DWORD;
    RegGetValueA(HKEY_LOCAL_MACHINE, kClientKeyPath, "MLSupport", RRF_RT_ANY, &type, nullptr, nullptr);
    EXPECT_EQ(type, DWORD{REG_NONE});
}

// The values that are deleted when the layout is discarded. VisibleFlag belongs to the layout too
// but is missing here, because it is set back to 15 instead.
constexpr const char* kLayout[] = {"DlgControl", "SiegeTime", "QuickSlot", "Status",
                                   "Enchant",    "Chat",      "Map",       "MapType"};

TEST_F(OptionsProgram, OnlyANewResolutionDiscardsTheWindowLayout)
{
    Start();
    Choose(IDC_RESOLUTION, "1280 x 1024");
    OpenPage(2, IDC_PLANTS);
    Choose(IDC_PLANTS, "Off");
    Finish(IDOK);
    const CRegistryKey key = CreateClientKey();
    // Stands for the layout that the game has saved since. It has to follow the first OK, whose
    // size is the one this layout belongs to.
    for (const char* name : kLayout)
        key.WriteDword(name, 7);
    key.WriteDword("VisibleFlag", 3);
    key.WriteDword("WindowMode", 1);

    Start();
    EXPECT_EQ(TextOf(Item(IDC_RESOLUTION)), "1280 x 1024");
    // The stored language, always 1, is no index of the one-entry list.
    EXPECT_EQ(TextOf(Item(IDC_LANGUAGE)), "");
    EXPECT_EQ(TextOf(Item(IDC_PLANTS)), "Off");
    Finish(IDOK);
    EXPECT_EQ(key.ReadDword("Chat"), 7u);
    EXPECT_EQ(key.ReadDword("VisibleFlag"), 3u);
    // The stored 1 for a window comes back with all bits set.
    EXPECT_EQ(key.ReadDword("WindowMode"), 0xFFFFFFFFu);

    Start();
    Choose(IDC_RESOLUTION, "800 x 600");
    Finish(IDOK);
    for (const char* name : kLayout)
        EXPECT_FALSE(key.ReadDword(name)) << name;
    EXPECT_EQ(key.ReadDword("VisibleFlag"), 15u);
}

// The layout was kept for the stored size, not for the mode that the list shows when this machine lacks that size or
// when no size is stored: OK without a change of the list still gives the game a screen of another size.
TEST_F(OptionsProgram, ALayoutKeptForAnotherSizeThanTheChosenOneIsDiscarded)
{
    const std::optional<std::pair<uint32_t, uint32_t>> storedSizes[] = {std::pair{1000u, 700u}, std::nullopt};
    for (const auto& size : storedSizes)
    {
        const CRegistryKey key = CreateClientKey();
        // The turn before has ended with OK and stored a size, so both values must go before this
        // turn sets its own or none.
        for (const char* name : {"Width", "Height"})
            key.DeleteValue(name);
        if (size)
        {
            key.WriteDword("Width", size->first);
            key.WriteDword("Height", size->second);
        }
        for (const char* name : kLayout)
            key.WriteDword(name, 7);
        key.WriteDword("VisibleFlag", 3);

        Start();
        // Read before Finish, because the window is gone afterwards.
        const std::string shown = TextOf(Item(IDC_RESOLUTION));
        Finish(IDOK);
        const std::string what = size ? "kept for 1000 x 700, shown " + shown : "kept for no size, shown " + shown;
        for (const char* name : kLayout)
            EXPECT_FALSE(key.ReadDword(name)) << name << ", " << what;
        EXPECT_EQ(key.ReadDword("VisibleFlag"), 15u) << what;
        // The odd size must be replaced by the one shown, even though nobody touched the list.
        EXPECT_NE(key.ReadDword("Width"), 1000u) << what;
    }
}

// A window needs no display mode, so a game in a window keeps a size that the display cannot switch to.
TEST_F(OptionsProgram, AWindowKeepsItsStoredSizeThatTheDisplayLacks)
{
    const CRegistryKey key = CreateClientKey();
    // WindowMode 1 is what separates this case from the test above, where the same size is given
    // up.
    const std::pair<const char*, uint32_t> stored[] = {
        {"Width", 1000}, {"Height", 700}, {"Depth", 32}, {"Refresh", 60}, {"WindowMode", 1}};
    for (const auto& [name, value] : stored)
        key.WriteDword(name, value);
    key.WriteDword("VisibleFlag", 3);

    Start();
    EXPECT_EQ(TextOf(Item(IDC_RESOLUTION)), "1000 x 700");
    EXPECT_EQ(TextOf(Item(IDC_DEPTH)), "32");
    EXPECT_EQ(TextOf(Item(IDC_REFRESH)), "60 Hz");
    // A size for a window alone: the list of window modes, which could make it full screen, is never shown.
    EXPECT_FALSE(IsWindowVisible(Item(IDC_WINDOW_MODE)));
    Finish(IDOK);
    EXPECT_EQ(key.ReadDword("Width"), 1000u);
    EXPECT_EQ(key.ReadDword("Height"), 700u);
    EXPECT_EQ(key.ReadDword("Depth"), 32u);
    EXPECT_EQ(key.ReadDword("WindowMode"), 0xFFFFFFFFu) << "stored for a window";
    // The size did not change, so the layout that belongs to it is kept.
    EXPECT_EQ(key.ReadDword("VisibleFlag"), 3u);

    // The list offers it among the display's own sizes, and the player may leave it.
    Start();
    Choose(IDC_RESOLUTION, "1024 x 768");
    Finish(IDOK);
    EXPECT_EQ(key.ReadDword("Width"), 1024u);
}

// Goes through three states of the registry: no key, where Cancel only shows a box and creates
// nothing; an empty key, where it fills in the settings; and complete settings, where it leaves
// them as they are.
TEST_F(OptionsProgram, CancelWritesOnlyToCompleteTheSettings)
{
    Start();
    Click(Item(IDCANCEL));
    EXPECT_THAT(DismissBox(m_program->WaitForWindow("Optwerk")), HasSubstr("No settings were saved"));
    m_program->WaitForExit();
    EXPECT_FALSE(OpenClientKey());

    // An empty key is enough to make Cancel store a full set of values.
    CreateClientKey();
    Start();
    Finish(IDCANCEL);
    const std::string completed = Stored("InitValue");
    EXPECT_NE(completed, "");

    Start();
    Choose(IDC_RESOLUTION, "1280 x 1024");
    Finish(IDCANCEL);
    // The new resolution would have changed the block's first bytes, so equality shows that the
    // choice was dropped.
    EXPECT_EQ(Stored("InitValue"), completed);
}

TEST_F(OptionsProgram, EachPageShowsItsValuesAndHints)
{
    Start();
    EXPECT_NE(TextOf(Item(IDC_ADAPTER)), "");
    ExpectHint(IDC_REFRESH, "monitor redraws");
    CaptureWindow(m_window, "options-display");

    OpenPage(0, IDC_MEMORY);
    // The old page has to be hidden as well; showing the new one alone would leave the controls of
    // both on top of each other.
    EXPECT_TRUE(WaitUntil([&] { return !IsWindowVisible(Item(IDC_ADAPTER)); }));
    EXPECT_THAT(TextOf(Item(IDC_MEMORY)), HasSubstr(" MB FreePage)"));
    EXPECT_THAT(TextOf(Item(IDC_DIRECTX)), testing::StartsWith("DirectX 9.0"));
    ExpectHint(IDC_SOUND_CARD, "plays the game's sound");
    CaptureWindow(m_window, "options-system");

    OpenPage(2, IDC_PLANTS);
    ExpectHint(IDC_VIEW_RANGE, "How far");
    CaptureWindow(m_window, "options-graphics");

    OpenPage(3, IDC_WEATHER);
    EXPECT_FALSE(IsWindowVisible(Item(IDC_GLOW)));
    ExpectHint(IDC_WATER_EFFECT, "Water reflects");
    CaptureWindow(m_window, "options-effects");
}

TEST_F(OptionsProgram, WithoutItsTextsItSaysSoAndWritesNothing)
{
    // The program is copied alone into an empty folder, so whatever it expects to find beside
    // itself is missing there.
    const CTempFolder folder;
    const CDrivenProgram program(folder.Write("Optwerk.exe", *ReadWholeFile(BuiltFile("Optwerk.exe"))));
    EXPECT_EQ(DismissBox(program.WaitForWindow("Optwerk")), "Load failed Resource Library.");
    EXPECT_EQ(program.WaitForExit(), 1u);
    // It has to stop with exit code 1 before it creates its registry key.
    EXPECT_FALSE(OpenClientKey());
}
