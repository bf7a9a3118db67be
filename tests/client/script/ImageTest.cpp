#include "client/script/Diagnostics.h"
#include "client/script/runtime/Interpreter.h"
#include "client/script/runtime/NumberText.h"
#include "common/base/Installation.h"
#include "tests/client/script/ScriptTest.h"
#include "tests/support/Hex.h"
#include "tests/support/TempFolder.h"
#include "tools/sample/writers/ScriptImageWriter.h"

namespace
{
using namespace script;
using test::Hex;

/// Returns strlen("abc" + 1) plus the length of the text at the "false" variable.
Bytes HandWrittenImage()
{
    return Hex("01000000 01000000 02000000"                      //   0: fix-up counts
               " 14000000 01000000"                              //  12: data, constant
               " 06000000 07000000 06000000 19000000"            //  20: strlen twice
               " 10000000 04000000 25000000"                     //  36: sizes
               " 'abc' 00"                                       //  48
               " B8 01000000 50 B8 00*4 FF D0 83 C4 04 89 C1"    //  52: ECX = strlen(constants + 1)
               " FF 35 08000000 B8 00*4 FF D0 83 C4 04 03 C1 C3" //  70: EAX = strlen([data + 8]) + ECX
               " 01000000 'F' 0A 42000000 24000000"              //  89: one function, at the RET
               " 00000000 04000000 08000000 0C000000");          // 103: hidden variables
}

using ScriptImage = test::CScriptTest;

TEST_F(ScriptImage, IsRelocatedAndRun)
{
    const auto image = ReadImage(HandWrittenImage());
    ASSERT_TRUE(image);
    CVirtualMachine machine(*image);
    EXPECT_EQ(machine.Execute(), 2 + 5);
}

TEST_F(ScriptImage, IsStoredScrambledWithTheInstallationsKeyExceptForItsTail)
{
    const Bytes plain = HandWrittenImage();
    ASSERT_EQ(plain.size() % 4, 3u);
    Bytes file = plain;
    for (size_t i = 0; i < file.size() - 3; ++i)
        file[i] ^= static_cast<uint8_t>(kInstallation.scriptKey >> (8 * (i % 4)));
    EXPECT_EQ(sample::WriteScriptImage(ReadImage(plain).value()), file);

    const test::CTempFolder folder;
    const ScriptHandle script = ScriptOpen(folder.Write("a.mcf", file));
    ASSERT_TRUE(script);
    EXPECT_EQ(ScriptRun(script), 2 + 5);
}

TEST_F(ScriptImage, IsRefusedWhenCutOrOutOfBounds)
{
    const Bytes good = HandWrittenImage();
    for (size_t size = 0; size < good.size(); ++size)
        EXPECT_FALSE(ReadImage(std::span(good).first(size))) << size;

    const std::pair<size_t, const char*> damage[] = {
        {0, "FFFFFFFF"},  {8, "00000020"},  {12, "22000000"}, {16, "FEFFFFFF"}, {20, "09000000"},  {24, "22000000"},
        {36, "F0FFFFFF"}, {40, "FFFFFFFF"}, {89, "FFFFFFFF"}, {99, "25000000"}, {103, "0D000000"}, {115, "FDFFFFFF"},
    };
    for (const auto& [offset, bytes] : damage)
    {
        Bytes bad = good;
        std::ranges::copy(Hex(bytes), &bad[offset]);
        EXPECT_FALSE(ReadImage(bad)) << offset;
    }
}

TEST_F(ScriptImage, BindingNeedsTheWholeRunOfNops)
{
    for (const char* code : {"55 89 E5 90*7 C3", "55 89 E5 90*7", "C3"})
    {
        m_messages.clear();
        CVirtualMachine machine({.dataSize = 4, .code = Hex(code), .functions = {{"F", {2}, 0}}});
        machine.RegisterFunction(MakeNative(std::function([](int) {})), "F");
        EXPECT_THAT(m_messages, testing::ElementsAre(testing::HasSubstr("RegisterFunction Error!!"))) << code;
    }
}

TEST_F(ScriptImage, TheInterpreterStopsAtWhatLiesOutsideItsSpace)
{
    const std::pair<const char*, const char*> cases[] = {
        {"8B 05 00000000 C3", "access outside"}, // a load from null
        {"89 85 FEFFFFFF C3", "access outside"}, // a store that wraps round
        {"E9 00000010", "access outside"},       // a jump into nothing
        {"90", "access outside"},                // running off the end
        {"E8 FBFFFFFF", "access outside"},       // endless recursion
        {"99 F7 F9", "division trap"},
        {"CD 80", "unknown instruction"},
    };
    for (const auto& [code, message] : cases)
    {
        CVirtualMachine machine({.dataSize = 4, .code = Hex(code)}, std::make_unique<CInterpreter>());
        EXPECT_THAT([&] { machine.Execute(); }, testing::ThrowsMessage<CFatalError>(testing::HasSubstr(message)))
            << code;
    }
}

TEST(ScriptFloatText, HasEightDigitsAndAThreeDigitExponent)
{
    const std::pair<double, const char*> cases[] = {
        {0, "0."},
        {20, "20."},
        {-2.5, "-2.5"},
        {0.1f, "0.1"},
        {1.f / 3, "0.33333334"},
        {0.0625, "6.25e-002"},
        {12345678, "12345678."},
        {123456789, "1.2345679e+008"},
        {99999999.6, "1.e+008"},
        {-1.17549435e-38f, "-1.1754944e-038"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(FloatToText(value, 8), text);
}
} // namespace
