#include "client/gui/core/GUIHooks.h"
#include "client/gui/text/FontManager.h"
#include "client/gui/text/NativeEdit.h"
#include "client/gui/text/StringTexture.h"
#include "client/gui/text/TextTable.h"
#include "common/base/File.h"
#include "tests/support/Environment.h"
#include "tests/support/graphics/TestDevice.h"
#include "tests/support/windows/ObservedBoxes.h"

using InterfaceText = test::GraphicsTest;

TEST_F(InterfaceText, AMissingFontLibraryIsReportedAndFailsStartUp)
{
    const test::CObservedBoxes boxes;
    EXPECT_FALSE(CFontManager::Create("Missing.dll"));
    EXPECT_FALSE(CFontManager::Create("kernel32.dll"));
    EXPECT_EQ(boxes.Texts().size(), 2u);
    EXPECT_EQ(CFontManager::GetInstance(), nullptr);
}

TEST_F(InterfaceText, TheFontManagerMeasuresForTheControlsAndDrawsStrings)
{
    ASSERT_TRUE(CFontManager::Create());
    EXPECT_TRUE(CFontManager::GetInstance()->InitDevice());
    EXPECT_GT(TheGUIHooks().textWidth("Label"), 15);
    {
        CStringTexture label(100, 16);
        label.SetText("Label");
        EXPECT_GT(test::CountOtherPixels(RenderFrame([&] { label.Draw(10, 10); }), 0), 30u);
    }
    CFontManager::Destroy();
    EXPECT_EQ(TheGUIHooks().textWidth("Label"), 0);
}

TEST_F(InterfaceText, PlainTextIsAlignedWithoutTheFontLibrary)
{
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
    EXPECT_EQ(inCorner, test::CountOtherPixels(frame, 0));
}

TEST(TextTable, KeyMessagesReplaceTheScriptsMacros)
{
    const std::string install = test::SampleInstall();
    ASSERT_TRUE(LoadTextTable(JoinPath(install, "Language\\ENG\\Script.mcf"), JoinPath(install, "KEYMSG.txt")));
    EXPECT_EQ(TableText(kFirstMacroText + 1), "Thank you.");
    EXPECT_NE(TableText(kFirstMacroText + 8), "");
    EXPECT_EQ(TableText(-1), "");
    EXPECT_EQ(TableText(kTextCount), "");
    UnloadTextTable();
}
