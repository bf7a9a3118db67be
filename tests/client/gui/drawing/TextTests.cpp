/*
 * Text is checked along two paths: drawing through the font manager or the native edit, and lookup
 * in the table of interface strings. The font manager is a single instance that serves controls
 * through the GUI hooks, so a test that creates it also destroys it, after whatever draws with it
 * has gone. The text table is global too: a test loads it from a script and a key message file,
 * reads entries by number and unloads it. Failures are seen as message boxes, which an observer
 * collects.
 */
#include "client/gui/core/GUIHooks.h"
#include "client/gui/text/FontManager.h"
#include "client/gui/text/NativeEdit.h"
#include "client/gui/text/StringTexture.h"
#include "client/gui/text/TextTable.h"
#include "common/base/File.h"
#include "tests/support/Environment.h"
#include "tests/support/graphics/TestDevice.h"
#include "tests/support/TempFolder.h"
#include "tests/support/windows/ObservedBoxes.h"
#include "tools/sample/writers/ScriptImageWriter.h"

#include <functional>

using InterfaceText = test::GraphicsTest;

TEST_F(InterfaceText, AMissingFontLibraryIsReportedAndFailsStartUp)
{
    const test::CObservedBoxes boxes;
    EXPECT_FALSE(CFontManager::Create("Missing.dll"));
    // This library exists on every Windows system, so the failure has to come from what it lacks,
    // not from a missing file.
    EXPECT_FALSE(CFontManager::Create("kernel32.dll"));
    EXPECT_EQ(boxes.Texts().size(), 2u);
    // A failed start must leave no half-made instance for others to find.
    EXPECT_EQ(CFontManager::GetInstance(), nullptr);
}

TEST_F(InterfaceText, TheFontManagerMeasuresForTheControlsAndDrawsStrings)
{
    ASSERT_TRUE(CFontManager::Create());
    EXPECT_TRUE(CFontManager::GetInstance()->InitDevice());
    EXPECT_GT(TheGUIHooks().textWidth("Label"), 15);
    {
        // The block ends the label's life before the font manager is destroyed below.
        CStringTexture label(100, 16);
        label.SetText("Label");
        EXPECT_GT(test::CountOtherPixels(RenderFrame([&] { label.Draw(10, 10); }), 0), 30u);
    }
    CFontManager::Destroy();
    // The hook can still be called once the manager is gone, and then measures 0, so controls need
    // not check for it.
    EXPECT_EQ(TheGUIHooks().textWidth("Label"), 0);
}

// Whatever the states were, every call that reaches the library leaves the client's: opaque source, alpha from the
// diffuse colour alone.
TEST_F(InterfaceText, MeasuringAndDrawingLeaveTheClientsStates)
{
    ASSERT_TRUE(CFontManager::Create());
    CFontManager& fonts = *CFontManager::GetInstance();
    EXPECT_TRUE(fonts.InitDevice());
    const std::function<void()> kCalls[] = {
        [&] { fonts.TextWidth("Label"); },
        [&] { fonts.TextHeight("Label"); },
        [&] { fonts.DrawText(4, 4, "Label", 0xFFFFFFFF); },
    };
    for (const auto& call : kCalls)
    {
        // The states are set anew before each call and differ from the expected ones, so a call
        // that left them alone would fail, and none can profit from the call before it.
        Device()->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
        Device()->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
        Device()->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
        Device()->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
        call();
        DWORD source = 0, destination = 0, alphaOp = 0, alphaArg = 0;
        Device()->GetRenderState(D3DRS_SRCBLEND, &source);
        Device()->GetRenderState(D3DRS_DESTBLEND, &destination);
        Device()->GetTextureStageState(0, D3DTSS_ALPHAOP, &alphaOp);
        Device()->GetTextureStageState(0, D3DTSS_ALPHAARG1, &alphaArg);
        EXPECT_EQ(source, DWORD{D3DBLEND_ONE});
        EXPECT_EQ(destination, DWORD{D3DBLEND_ZERO});
        EXPECT_EQ(alphaOp, DWORD{D3DTOP_SELECTARG1});
        EXPECT_EQ(alphaArg, DWORD{D3DTA_DIFFUSE});
    }
    CFontManager::Destroy();
}

TEST_F(InterfaceText, PlainTextIsAlignedWithoutTheFontLibrary)
{
    // No font manager is created in this test, so the text has to come from the native edit alone.
    CNativeEdit edit;
    edit.Create(Window(), Device());
    const Image frame = RenderFrame([&] { edit.DrawTexture("Loading", {0, 0, 320, 240}, DT_RIGHT | DT_BOTTOM, ~0u); });
    size_t inCorner = 0;
    for (int y = 210; y < 240; ++y)
    {
        for (int x = 240; x < 320; ++x)
            inCorner += (frame.At(x, y) & 0xFFFFFF) != 0;
    }
    EXPECT_GT(inCorner, 30u);
    // The corner is the last 80 columns and 30 rows of the frame. Equal counts mean that no lit
    // pixel lies outside it.
    EXPECT_EQ(inCorner, test::CountOtherPixels(frame, 0));
}

TEST(TextTable, KeyMessagesReplaceTheScriptsMacros)
{
    const std::string install = test::SampleInstall();
    ASSERT_TRUE(LoadTextTable(JoinPath(install, "Language\\ENG\\Script.mcf"), JoinPath(install, "KEYMSG.txt")));
    EXPECT_EQ(TableText(kFirstMacroText + 1), "Thank you.");
    EXPECT_NE(TableText(kFirstMacroText + 8), "");
    // The numbers just before and just after the table give an empty text instead of reading out
    // of bounds.
    EXPECT_EQ(TableText(-1), "");
    EXPECT_EQ(TableText(kTextCount), "");
    // The table outlives the test, so its texts would otherwise be there for the next one.
    UnloadTextTable();
}

TEST(TextTable, NumbersRunOnAndWhatDoesNotFitTheTableIsLeftOut)
{
    // A double-byte character that would end past 1023 bytes is dropped whole.
    const std::string longText = std::string(1022, 'a') + "\xB0\xA1";
    const test::CTempFolder folder;
    // A call without a number continues from the one before, so "b" becomes 11. The macros start
    // at 581: 582 and 583 are the second and third. Numbers 8192 and -1 lie outside the table, and
    // the last call adds no text.
    const std::string script = folder.Write("Script.mcf", sample::CompileScriptImage(R"(
        void AddString(int number, string text);
        void AddString(string text);
        void TavNation(int, int, string);
        AddString(10, "a");
        AddString("b");
        AddString(582, "Thanks.");
        AddString(583, "Help!");
        AddString(8192, "beyond");
        AddString(0 - 1, "before");
        AddString(20, ")" + longText + R"(");
        TavNation(2, 3, "nation");
    )"));
    // Lines go to the macros in turn, whatever their own number says; one that is no key keeps its macro's text.
    const std::string keys = folder.Write("KEYMSG.txt", "KEY1 = Hello there\n// a comment\nKEY7=  = Run!\n");

    ASSERT_TRUE(LoadTextTable(script, keys));
    EXPECT_EQ(TableText(10), "a");
    EXPECT_EQ(TableText(11), "b");
    // 1022 bytes and a character of two make 1024. The first byte alone would still fit as number
    // 1023, but half a character must not stay.
    EXPECT_EQ(TableText(20), longText.substr(0, 1022));
    EXPECT_EQ(TableText(kFirstMacroText), "Hello there");
    // The comment line uses up the second macro's turn without changing it, so the text from the
    // script, number 582, remains.
    EXPECT_EQ(TableText(kFirstMacroText + 1), "Thanks.");
    // The third line replaces "Help!" although it says KEY7, and its second equals sign is not
    // part of the text.
    EXPECT_EQ(TableText(kFirstMacroText + 2), "Run!");
    EXPECT_EQ(TableText(kTextCount - 1), "");
    UnloadTextTable();
}
