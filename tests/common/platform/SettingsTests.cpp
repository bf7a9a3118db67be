/*
 * Checks how settings are read from and written to the registry, and how render options and
 * hardware detection depend on each other. The fixture redirects HKEY_LOCAL_MACHINE to a scratch
 * key, so the code under test runs unchanged while the tests plant raw words with Store and look
 * at the outcome with Stored. The render options are one object shared by the whole process, which
 * is why tests write them back to the registry to see what a read has changed.
 */
#include "common/platform/InitValue.h"
#include "common/platform/Registry.h"
#include "common/platform/RenderOption.h"
#include "common/platform/SystemInfo.h"
#include "tests/support/Hex.h"
#include "tests/support/windows/ObservedBoxes.h"

#include <gmock/gmock.h>

using namespace testing;
using test::Hex;

namespace
{
/// Gives each test an empty HKEY_LOCAL_MACHINE of its own.
class Settings : public Test
{
protected:
    static constexpr char kScratchPath[] = "Software\\SettingsTests";

    Settings()
    {
        RegCreateKeyA(HKEY_CURRENT_USER, kScratchPath, &m_scratch);
        // Holds for this process only. It has to come before CreateClientKey, or the client key
        // would be made in the machine's real registry.
        RegOverridePredefKey(HKEY_LOCAL_MACHINE, m_scratch);
        m_key = CreateClientKey();
    }

    ~Settings() override
    {
        // The redirection ends first, while the scratch handle is still open; only then are the
        // handle closed and the tree deleted.
        RegOverridePredefKey(HKEY_LOCAL_MACHINE, nullptr);
        RegCloseKey(m_scratch);
        RegDeleteTreeA(HKEY_CURRENT_USER, kScratchPath);
        // The options outlive the fixture, so they go back to their defaults here;
        // RenderOptionRoundTripsAt92Bytes writes them out before reading anything and expects
        // exactly those.
        GetRenderOption() = {};
    }

    void Store(const char* name, const std::vector<int32_t>& words)
    {
        ASSERT_TRUE(m_key.WriteBytes(name, std::as_bytes(std::span(words))));
    }

    // A value that cannot be read comes back as an empty list, so the comparison in the test fails
    // instead of the helper.
    std::vector<int32_t> Stored(const char* name)
    {
        const Bytes bytes = m_key.ReadBytes(name, 1000).value_or(Bytes{});
        std::vector<int32_t> words(bytes.size() / 4);
        std::ranges::copy(bytes, reinterpret_cast<uint8_t*>(words.data()));
        return words;
    }

    HKEY m_scratch = nullptr;
    CRegistryKey m_key;
};

// The 23 words of a full record, 92 bytes. Each is 100 plus its index, so a word that moved would
// show, except word 9: it holds a grid size that is kept as read, where 109 might be replaced.
const std::vector<int32_t> kNumberedOptions = {100, 101, 102, 103, 104, 105, 106, 107, 108, 5,   110, 111,
                                               112, 113, 114, 115, 116, 117, 118, 119, 120, 121, 122};

// Each figure lies one above its threshold, so taking one off any of them makes the machine too
// weak: memory is 256 MB plus one byte, video memory 32 MB plus one byte.
CSystemInfo BarelyCapableMachine()
{
    CSystemInfo machine;
    machine.memory.dwTotalPhys = 0x10000001;
    machine.processorKHz = 800'001;
    machine.driverCaps.dwVidMemTotal = 0x2000001;
    return machine;
}
} // namespace

TEST_F(Settings, ValuesAreCheckedBySizeAndNotByType)
{
    m_key.WriteBytes("Untyped", std::as_bytes(std::span<const uint8_t>(Hex("01 02 00 00"))), REG_NONE);
    m_key.WriteBytes("Unterminated", std::as_bytes(std::span<const uint8_t>(Hex("'abc'"))));
    m_key.WriteString("Folder", "C:\\Game");

    const CRegistryKey key = CRegistryKey::Open(HKEY_LOCAL_MACHINE, "Software\\QEL\\RE-Dadezo");
    // Four bytes are enough whatever the type: 01 02 00 00, lowest byte first, is 0x201. The three
    // bytes of "abc" and the eight of "C:\Game" with its terminator are not a DWORD.
    EXPECT_EQ(key.ReadDword("Untyped"), 0x201u);
    EXPECT_EQ(key.ReadDword("Unterminated"), std::nullopt);
    EXPECT_EQ(key.ReadDword("Folder"), std::nullopt);
    EXPECT_EQ(key.ReadDword("Missing"), std::nullopt);
    EXPECT_EQ(key.ReadString("Unterminated"), "abc");
    // The limit counts the terminator: seven characters and a zero need 8 bytes, so a limit of 7
    // fails.
    EXPECT_EQ(key.ReadString("Folder", 8), "C:\\Game");
    EXPECT_EQ(key.ReadString("Folder", 7), std::nullopt);
    // A key from Open can only be read, unlike m_key, which the fixture writes through.
    EXPECT_FALSE(key.WriteDword("ReadOnly", 1));
}

TEST_F(Settings, AKeyThatIsNotOpenFailsEverything)
{
    const CRegistryKey key = CRegistryKey::Open(HKEY_LOCAL_MACHINE, "No\\Such\\Key");
    EXPECT_FALSE(key);
    EXPECT_FALSE(CInitValue().Read(key));
    EXPECT_FALSE(ReadRenderOption(key));
    EXPECT_FALSE(WriteRenderOption(key));
    EXPECT_THAT(key.SubkeyNames(), IsEmpty());
}

TEST_F(Settings, InitValueRoundTripsAt64Bytes)
{
    // 16 words are 64 bytes. The 77 at the end belongs to none of the six fields compared below,
    // and shows that the rest of the record survives a round trip too.
    const std::vector<int32_t> words = {1024, 768, 32, 1, 2, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 77};
    Store("InitValue", words);
    CInitValue value;
    ASSERT_TRUE(value.Read(m_key));
    EXPECT_THAT((std::array{value.width, value.height, value.depth, value.adapter, value.device, value.mode}),
                ElementsAre(1024, 768, 32, 1, 2, 3));

    // 17 words are 68 bytes, which Read refuses. It must leave the earlier contents alone, since
    // the Write that follows is expected to bring back the first record.
    Store("InitValue", std::vector<int32_t>(17, 9));
    EXPECT_FALSE(value.Read(m_key));
    ASSERT_TRUE(value.Write(m_key));
    EXPECT_EQ(Stored("InitValue"), words);
}

TEST_F(Settings, RenderOptionRoundTripsAt92Bytes)
{
    EXPECT_FALSE(ReadRenderOption(m_key));
    ASSERT_TRUE(WriteRenderOption(m_key));
    EXPECT_THAT(Stored("RenderOption"),
                ElementsAre(1, 0, 9, 0, 0, 0, 0, 0, 1, 7, 1, 1, 0, 0, 0, 0, 1, 1, 4, 1, 0, 0, 0));

    Store("RenderOption", kNumberedOptions);
    ASSERT_TRUE(ReadRenderOption(m_key));
    // 24 words, one too many: the read fails and the numbered options stay in force, as the next
    // write shows.
    Store("RenderOption", std::vector<int32_t>(24, 3));
    EXPECT_FALSE(ReadRenderOption(m_key));
    ASSERT_TRUE(WriteRenderOption(m_key));
    EXPECT_EQ(Stored("RenderOption"), kNumberedOptions);
}

TEST_F(Settings, ShortRenderOptionIsPaddedAndUnusableGridSizesFallBack)
{
    // 15 words are 60 bytes; the eight missing ones are filled with zeros, not with defaults. Word
    // 2 (-2) and word 9 (9) are unusable and fall back to their defaults, 9 and 7.
    Store("RenderOption", {1, 1, -2, 1, 1, 1, 1, 1, 1, 9, 1, 1, 1, 1, 1});
    ASSERT_TRUE(ReadRenderOption(m_key));
    WriteRenderOption(m_key);
    EXPECT_THAT(Stored("RenderOption"),
                ElementsAre(1, 1, 9, 1, 1, 1, 1, 1, 1, 7, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0));
}

TEST_F(Settings, AWeakMachineGetsTheWeakProfileAndIsToldOnce)
{
    const test::CObservedBoxes boxes;
    Store("RenderOption", kNumberedOptions);
    ReadRenderOption(m_key);

    AdaptRenderOptionToMachine(BarelyCapableMachine(), "lowered");
    EXPECT_EQ(Stored("RenderOption"), kNumberedOptions);

    // A machine with nothing detected fails the check. Words 0, 7, 10, 16 and 19 to 22 drop to 0
    // and word 18 becomes 1, while the others keep what the player had. The result reaches the
    // registry without a call to WriteRenderOption, and the second call shows no box.
    AdaptRenderOptionToMachine({}, "lowered");
    AdaptRenderOptionToMachine({}, "again");
    EXPECT_THAT(Stored("RenderOption"), ElementsAre(0, 101, 102, 103, 104, 105, 106, 0, 108, 5, 0, 111, 112, 113, 114,
                                                    115, 0, 117, 1, 0, 0, 0, 0));
    EXPECT_THAT(boxes.Boxes(), ElementsAre(FieldsAre("lowered", "Ember Vow", _, _)));
}

TEST_F(Settings, ProcessorNamesComeInKeyOrderWithoutLeadingBlanks)
{
    const std::string path = "HARDWARE\\DESCRIPTION\\System\\CentralProcessor\\";
    CRegistryKey::Create(HKEY_LOCAL_MACHINE, path + "0").WriteString("ProcessorNameString", "   First one");
    // A processor key without a name is skipped and does not end the search, so the one behind it
    // is still found.
    CRegistryKey::Create(HKEY_LOCAL_MACHINE, path + "1");
    CRegistryKey::Create(HKEY_LOCAL_MACHINE, path + "2").WriteString("ProcessorNameString", "Second");

    CSystemInfo machine;
    machine.DetectProcessor();
    EXPECT_THAT(machine.processorNames, ElementsAre("First one", "Second"));
}

TEST(SystemInfo, EachThresholdMustBeExceeded)
{
    std::array machines = {BarelyCapableMachine(), BarelyCapableMachine(), BarelyCapableMachine()};
    EXPECT_TRUE(machines[0].IsCapable());
    --machines[0].memory.dwTotalPhys;
    --machines[1].processorKHz;
    --machines[2].driverCaps.dwVidMemTotal;
    for (const CSystemInfo& machine : machines)
        EXPECT_FALSE(machine.IsCapable());
}

TEST(SystemInfo, ThisMachineIsCapable)
{
    CSystemInfo machine;
    machine.DetectMemory();
    machine.DetectProcessor();
    machine.DetectDirectX();
    EXPECT_TRUE(machine.IsCapable()) << machine.processorKHz << " kHz, " << machine.driverCaps.dwVidMemTotal;
    // 20 GHz in kHz: a speed measured in the wrong unit would pass the check for capability but
    // not this one.
    EXPECT_LT(machine.processorKHz, 20'000'000u);
}
