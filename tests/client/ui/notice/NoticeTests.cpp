#include "client/ui/notice/NoticeMgr.h"

#include <gtest/gtest.h>

namespace
{
using Lines = std::vector<std::string>;

class Notices : public testing::Test
{
protected:
    Notices()
    {
        notices.SetSoundPlayer([this](const std::string& file) { played.push_back(file); });
    }

    Lines Front() const
    {
        Lines lines;
        uint32_t colour = 0;
        return notices.GetFrontPage(lines, colour) ? lines : Lines{};
    }

    CNoticeMgr notices;
    std::vector<std::string> played;
};

// "W" is 10 pixels wide: 47 of them stay below the 475-pixel limit of a line, the 48th reaches it.
std::string Ws(size_t count)
{
    return std::string(count, 'W');
}

TEST(NoticeWrapping, BreaksAtTheLimitsAndAtLineBreaks)
{
    struct Case
    {
        std::string text;
        Lines lines;
    };
    const Case cases[] = {
        {"alpha\\nbeta", {"alpha", "beta"}},
        // The character that reaches the limit ends its line, and nothing empty follows.
        {Ws(48), {Ws(48)}},
        {Ws(49), {Ws(48), "W"}},
        // Double-byte characters are 12 wide and break at 471: the 40th reaches 480.
        {std::string(78, '\xB0'), {std::string(78, '\xB0')}},
        {std::string(80, '\xB0') + "ab", {std::string(80, '\xB0'), "ab"}},
        // A break or a lead byte at the very end stops the walk at the end of the text.
        {"end\\", {"end"}},
        {"end\xB0", {"end"}},
        {"", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CNoticeMgr::WrapLines(c.text), c.lines) << c.text;
}

TEST_F(Notices, FiveLinesShowAsTwoPagesWithTheirSound)
{
    EXPECT_EQ(notices.AddNotice("1\\n2\\n3\\n4\\n5", NoticeColour::kNormal, 30000.0f, false), 1);
    EXPECT_EQ(notices.GetPageCount(), 2u);
    EXPECT_EQ(Front(), (Lines{"1", "2", "3"}));
    EXPECT_TRUE(played.empty());

    notices.Update(0.0f);
    EXPECT_EQ(played, (std::vector<std::string>{"Sound\\NoticeNormal.mnd"}));
    notices.Update(29999.0f);
    EXPECT_EQ(Front(), (Lines{"1", "2", "3"}));
    notices.Update(1.0f);
    EXPECT_EQ(Front(), (Lines{"4", "5"}));
    EXPECT_EQ(played.size(), 2u);
    notices.Update(30000.0f);
    EXPECT_EQ(notices.GetPageCount(), 0u);
}

TEST_F(Notices, FourLinesMakeTwoPages)
{
    notices.AddNotice("1\\n2\\n3\\n4", NoticeColour::kTip, 1000.0f, false);
    EXPECT_EQ(notices.GetPageCount(), 2u);
    notices.Update(0.0f);
    EXPECT_TRUE(played.empty()) << "a tip is silent";
}

TEST_F(Notices, ANoticeBehindOthersSoundsOnlyWhenItComesFirst)
{
    notices.AddNotice("first", NoticeColour::kTip, 100.0f, false);
    notices.Update(0.0f);
    notices.AddNotice("war", NoticeColour::kWar, 100.0f, false);
    notices.Update(50.0f);
    EXPECT_TRUE(played.empty());
    notices.Update(50.0f);
    EXPECT_EQ(played, (std::vector<std::string>{"Sound\\NoticeWar.mnd"}));
}

TEST_F(Notices, APriorityNoticeDropsTheOrdinaryPagesButNotAnEarlierPriorityOne)
{
    notices.AddNotice("ordinary\\nsecond", NoticeColour::kTip, 30000.0f, false);
    notices.AddNotice("war", NoticeColour::kWar, 30000.0f, true);
    EXPECT_EQ(Front(), (Lines{"war"}));
    notices.AddNotice("siege", NoticeColour::kNormal, 30000.0f, true);
    EXPECT_EQ(notices.GetPageCount(), 2u);
    EXPECT_EQ(Front(), (Lines{"war"}));
    notices.Update(0.0f);
    EXPECT_EQ(played, (std::vector<std::string>{"Sound\\NoticeWar.mnd"}));
}
} // namespace
