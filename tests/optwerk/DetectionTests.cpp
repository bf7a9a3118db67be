/*
 * Checks the options program's detection and choice logic on made-up machines, so that the results
 * do not depend on the computer that runs the tests. Tables of system versions, file versions and
 * hardware sizes go in, and names, packed numbers and classes come out. The display tests build
 * device records by hand and follow how a choice moves between resolution, depth and refresh rate.
 * The last test covers how quality settings are reduced before they are stored.
 */
#include "optwerk/detect/DisplayChoice.h"
#include "optwerk/Quality.h"

#include <gmock/gmock.h>

using testing::ElementsAre;

TEST(OptionsDetection, NamesTheSystemAndItsKind)
{
    constexpr DWORD kNt = VER_PLATFORM_WIN32_NT;
    // The texts are compared exactly, including the space at the end that most of them have.
    // Servers count as Other even where the workstation of the same version has a kind of its own.
    // A suite of 0x400 alone gives the Web Edition, but 0x410, the same bit with another one,
    // gives the Standard Edition.
    const struct
    {
        DWORD platform, major, minor;
        BYTE product; ///< 0 for a system without the extended query.
        WORD suite;
        const char* text;
        OsKind kind;
    } cases[] = {
        {0, 1, 30, 0, 0, "Microsoft Win32s", OsKind::Other},
        {1, 4, 10, 0, 0, "Microsoft Windows 98 ", OsKind::Windows98},
        {1, 4, 90, 1, 0, "Microsoft Windows Millennium Edition", OsKind::WindowsMe},
        {kNt, 4, 0, 0, 0, "Microsoft Windows NT Server 4.0 ", OsKind::Other},
        {kNt, 5, 0, 1, 0, "Microsoft Windows 2000 Professional ", OsKind::Windows2000},
        {kNt, 5, 0, 3, 2, "Microsoft Windows 2000 Advanced Server ", OsKind::Other},
        {kNt, 5, 1, 1, 0x200, "Microsoft Windows XP Home Edition ", OsKind::WindowsXp},
        {kNt, 5, 2, 3, 0x400, "Microsoft Windows Server&nbsp;2003 family, Web Edition ", OsKind::Other},
        {kNt, 5, 2, 3, 0x410, "Microsoft Windows Server&nbsp;2003 family, Standard Edition ", OsKind::Other},
        {kNt, 6, 1, 1, 0, "Professional ", OsKind::Other},
    };
    for (const auto& c : cases)
    {
        // Every row gets the same productType. The NT 4.0 row has no product number, so its
        // "Server" rests on that string, while the rows with a product must not be swayed by it.
        const OsInfo os{.version = {sizeof os.version, c.major, c.minor, 0, c.platform, {}, 0, 0, c.suite, c.product},
                        .extended = c.product != 0,
                        .productType = "LanmanNT"};
        EXPECT_EQ(os.Text(), c.text);
        EXPECT_EQ(os.GetOsKind(), c.kind) << c.text;
    }
}

TEST(OptionsDetection, TellsTheDirectXVersionFromSystemFiles)
{
    using Files = std::map<std::string, FileVersion>;
    // The packed form holds the major version from bit 16, the minor from bit 8 and the letter as
    // a number below: 7.0a is 0x70001 and 8.1 is 0x80100. For d3d9.dll the file's presence is
    // enough, whatever its version.
    const std::tuple<Files, const char*, uint32_t> cases[] = {
        {{}, "0.0", 0},
        {{{"ddraw.dll", {4, 7, 0, 700}}, {"dinput.dll", {4, 7, 0, 716}}}, "7.0a", 0x70001},
        {{{"ddraw.dll", {5, 1, 2258, 399}}}, "7.0", 0x70000},
        {{{"ddraw.dll", {6, 0, 0, 0}}}, "7.0", 0x70000},
        {{{"ddraw.dll", {4, 8, 0, 400}}, {"d3d8.dll", {5, 1, 2600, 881}}}, "8.1", 0x80100},
        {{{"d3d9.dll", {0, 0, 0, 1}}}, "9.0", 0x90000},
    };
    for (const auto& [files, text, packed] : cases)
    {
        // A file that is not in the row is reported as absent, so the real system folder is never
        // consulted.
        const DirectXVersion version = GetDirectXVersionFromFiles(
            [&](const char* file) { return files.contains(file) ? std::optional(files.at(file)) : std::nullopt; });
        EXPECT_EQ(GetDirectXVersionText(version), text);
        EXPECT_EQ(version.Packed(), packed);
    }
    // A capital letter counts by its place in the alphabet: C gives 3.
    EXPECT_EQ((DirectXVersion{9, 0, 'C'}.Packed()), 0x90003u);
}

TEST(OptionsDetection, ClassesTheHardware)
{
    // The rows sit on and just above the limits. They fit a score of 0 to 2 for each value: 128,
    // 512 and 900'000 give 1 + 1 + 0 = 2 and class 1, while 96, 769 and 1'500'000 give 0 + 2 + 1 =
    // 3 and class 2. Class 3 takes the top score in all three.
    const std::array<uint32_t, 4> cases[] = {
        // video MB, memory MB, kHz, class
        {96, 384, 900'000, 1},  {97, 385, 900'001, 2},  {96, 769, 1'500'000, 2},  {193, 384, 900'001, 2},
        {193, 769, 900'000, 2}, {128, 512, 900'000, 1}, {193, 768, 1'500'001, 2}, {193, 769, 1'500'001, 3},
    };
    for (const auto& [video, memory, kHz, expected] : cases)
    {
        Machine machine;
        // The table is in megabytes and the machine in bytes. The shift stays within 32 bits for
        // anything below 4096 MB.
        machine.driverCaps.dwVidMemTotal = video << 20;
        machine.memory.dwTotalPhys = memory << 20;
        machine.processorKHz = kHz;
        EXPECT_EQ(static_cast<uint32_t>(machine.GetHardwareClass()), expected) << video << ' ' << memory << ' ' << kHz;
    }
}

TEST(OptionsDetection, GroupsModesAndKeepsTheChoiceValid)
{
    const DeviceRecord hardware{.modes = {{640, 480, D3DFMT_R5G6B5, 0, {60}},
                                          {800, 600, D3DFMT_R5G6B5, 0, {0, 60, 75}},
                                          {1024, 768, D3DFMT_X8R8G8B8, 0, {85}},
                                          {800, 600, D3DFMT_X1R5G5B5, 0, {70}},
                                          {800, 600, D3DFMT_X8R8G8B8, 0, {72, 100}}}};
    CDisplayChoice choice({.adapters = {{.identifier = {"", "Card"}, .devices = {hardware}},
                                        {.identifier = {"", "Soft"}, .devices = {{.type = D3DDEVTYPE_REF}}}}});
    // Three sizes go in and two come out: 640 x 480 is not offered. The choice starts at 800 x
    // 600, as the two depths show, because 1024 x 768 has 32 bits only.
    EXPECT_EQ(choice.Resolutions().size(), 2u);
    EXPECT_THAT(choice.Depths(), ElementsAre(16, 32));
    // Of the two 16-bit formats at this size the first one supplies the rates, so the 70 of the
    // other is missing. The 0 is left out too.
    EXPECT_THAT(choice.RefreshRates(), ElementsAre(60, 75));

    choice.SelectHalDevice(800, 600, D3DFMT_X8R8G8B8, 100);
    // This size runs at 85 only, so the request for 60 matches nothing and the earlier selection
    // stays whole.
    choice.SelectHalDevice(1024, 768, D3DFMT_X8R8G8B8, 60);
    EXPECT_EQ(std::tuple(choice.Mode()->width, choice.Depth(), choice.Refresh()), std::tuple(800u, 32, 100u));

    // One size holds at most ten formats.
    DeviceRecord crowded{};
    for (int format = 0; format < 12; ++format)
        crowded.modes.push_back({800, 600, static_cast<D3DFORMAT>(D3DFMT_R8G8B8 + format), 0, {60}});
    const CDisplayChoice crowdedChoice({.adapters = {{.identifier = {"", "Crowded"}, .devices = {crowded}}}});
    // The two formats beyond the limit are dropped and the size itself stays usable.
    EXPECT_EQ(crowdedChoice.Resolutions()[0].formats.size(), 10u);

    EXPECT_FALSE(choice.ChooseAdapter("Other"));
    // Choosing an adapter succeeds even when its device has no modes, so a caller must be ready
    // for Mode() to return null afterwards.
    EXPECT_TRUE(choice.ChooseAdapter("Soft"));
    EXPECT_EQ(choice.Mode(), nullptr);
    EXPECT_TRUE(choice.Depths().empty());
}

TEST(OptionsDetection, OffersTheDisplaysOwnRateWhereAModeTellsNoOther)
{
    // A display without timings reports 0 for each of its modes; where a mode has real rates, 0 adds nothing.
    const DeviceRecord hardware{
        .modes = {{1280, 1024, D3DFMT_X8R8G8B8, 0, {0}}, {1024, 768, D3DFMT_X8R8G8B8, 0, {0, 60}}}};
    CDisplayChoice choice({.adapters = {{.identifier = {"", "Card"}, .devices = {hardware}}}});
    EXPECT_THAT(choice.RefreshRates(), ElementsAre(0u));
    EXPECT_EQ(choice.Refresh(), 0u);

    choice.ChooseResolution(1);
    EXPECT_THAT(choice.RefreshRates(), ElementsAre(60u));
    // 0 can be selected here because it is the rate that this mode lists.
    choice.SelectHalDevice(1280, 1024, D3DFMT_X8R8G8B8, 0);
    EXPECT_EQ(std::tuple(choice.Mode()->width, choice.Refresh()), std::tuple(1280u, 0u));
}

TEST(OptionsQuality, ShaderEffectsAreNeverStoredWithoutShaders)
{
    const Quality best{1, 1, 2, 1, 1, 1, 1, 1, 1};
    RenderOption option;
    best.ApplyTo(option, false);
    // The sixth to eighth settings are cleared because the second argument of ApplyTo is false.
    // The rest come back unchanged.
    EXPECT_EQ(Quality::From(option), (Quality{1, 1, 2, 1, 1, 0, 0, 0, 1}));
    // The eighth setting is 1 here, so defaults can hold what ApplyTo would clear when it is told
    // that there are no shaders.
    EXPECT_EQ(Quality::DefaultsFor({HardwareClass::Medium, false, false, false}), (Quality{1, 0, 1, 0, 1, 0, 0, 1, 1}));
    EXPECT_EQ(FindPreset(1024, 768, 32, {1, 1, 1, 1, 1, 0, 0, 0, 0}), 2);
    EXPECT_EQ(FindPreset(1024, 768, 32, best), 0);
}
