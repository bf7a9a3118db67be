/*
 * Feeds hand-built packets to the chat, whisper and ban handlers and checks the rows, whisper
 * names, screen notices and stored error word that result. ChatPacket builds a complete chat line,
 * and WithError writes an error into a finished packet, so a refused packet differs from a good
 * one in that word alone. The fixture hands the same link object to the handlers and destroys the
 * shared notice manager before and after each test, so that no page is carried over.
 */
#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/game/handlers/ChatHandlers.h"
#include "client/game/link/GameLink.h"
#include "client/gui/text/TextTable.h"
#include "client/ui/notice/NoticeMgr.h"
#include "common/base/Format.h"
#include "tests/client/ui/chat/ChatTest.h"
#include "tests/support/Hex.h"
#include "tests/support/TempFolder.h"

namespace
{
/// A chat line of command 13 from creature 7 in language 9, or another language.
Bytes ChatPacket(uint8_t kind, std::string_view text, uint16_t language = 9)
{
    char head[64];
    // The head takes 20 bytes: 12 up to the creature, 4 for the creature, 2 for the language with
    // its low byte first, the kind and a zero.
    std::snprintf(head, sizeof(head), "FF 00*11 07000000 %02X%02X %02X 00 ", language & 0xFF, language >> 8, kind);
    Bytes packet = test::Hex(head);
    packet.insert(packet.end(), text.begin(), text.end());
    packet.push_back(0);
    // The size is written last because it counts the text and its closing zero. For "hello" it is
    // 20 + 5 + 1 = 26, giving the bytes 1A C0. The two top bits of the second byte are set, which
    // leaves 14 bits for the size.
    packet[2] = static_cast<uint8_t>(packet.size());
    packet[3] = static_cast<uint8_t>(packet.size() >> 8 | 0xC0);
    return packet;
}

// The error word lies at offset 8, low byte first. The packet comes by value, so the caller's own
// stays without the error.
Bytes WithError(Bytes packet, uint16_t error)
{
    packet[8] = static_cast<uint8_t>(error);
    packet[9] = static_cast<uint8_t>(error >> 8);
    return packet;
}

class ChatHandlers : public test::ChatTest
{
protected:
    ChatHandlers() { CNoticeMgr::DestroyInstance(); }
    ~ChatHandlers() override { CNoticeMgr::DestroyInstance(); }

    /// Whether a line of that kind is shown with the filter boxes as they are.
    bool Shows(uint8_t kind)
    {
        chat.ClearMessages();
        EXPECT_TRUE(ParseCharChat(link, ChatPacket(kind, "hello")));
        return !Rows().empty();
    }

    CGameEventHandler link;
};

TEST_F(ChatHandlers, EachKindObeysItsFilterBox)
{
    struct Case
    {
        uint8_t kind;
        int filter; ///< 0 for none.
    };
    const Case cases[] = {{0, 1}, {14, 1}, {7, 2}, {11, 3}, {1, 4}, {3, 5}, {8, 0}, {9, 0}, {13, 0}, {15, 0}};
    for (const Case& c : cases)
    {
        EXPECT_TRUE(Shows(c.kind)) << int{c.kind};
        if (c.filter == 0)
            continue;
        chat.SetFilterChecked(c.filter, false);
        EXPECT_FALSE(Shows(c.kind)) << int{c.kind};
        // The box is checked again because kinds can share one: 14 follows 0 on box 1.
        chat.SetFilterChecked(c.filter, true);
    }
    for (const uint8_t dropped : {2, 4, 5, 10, 17, 254})
        EXPECT_FALSE(Shows(dropped)) << int{dropped};
}

TEST_F(ChatHandlers, KindTwoFiftyFiveIsAScreenNotice)
{
    EXPECT_TRUE(ParseCharChat(link, ChatPacket(255, "The server restarts soon.")));
    EXPECT_TRUE(Rows().empty());
    std::vector<std::string> lines;
    uint32_t colour = 0;
    ASSERT_TRUE(CNoticeMgr::GetInstance().GetFrontPage(lines, colour));
    EXPECT_EQ(lines, (std::vector<std::string>{"The server restarts soon."}));
    EXPECT_EQ(colour, 0xFFFFB400u);
    // A page lasts 30000 in all: it is still there after 29999 and goes with the last 1.
    CNoticeMgr::GetInstance().Update(29999.0f);
    EXPECT_EQ(CNoticeMgr::GetInstance().GetPageCount(), 1u);
    CNoticeMgr::GetInstance().Update(1.0f);
    EXPECT_EQ(CNoticeMgr::GetInstance().GetPageCount(), 0u);
}

TEST_F(ChatHandlers, AForeignLineOfAFilteredLanguageWaitsForBoxSix)
{
    chat.SetSystemLanguage(9);
    const std::string korean = "\xBE\xC8\xB3\xE7";
    chat.ClearMessages();
    ParseCharChat(link, ChatPacket(0, korean, 18));
    EXPECT_TRUE(Rows().empty());
    // Plain ASCII passes although its language is filtered. A line is held back only when its text
    // is foreign, its language is filtered and not the system's, and box 6 is unchecked.
    ParseCharChat(link, ChatPacket(0, "plain", 18));
    EXPECT_EQ(Rows(), (std::vector<std::string>{"plain"}));
    chat.SetFilterChecked(6, true);
    ParseCharChat(link, ChatPacket(0, korean, 18));
    EXPECT_EQ(Rows().back(), korean);
    // A sender of the system's own language is never held back.
    chat.SetFilterChecked(6, false);
    chat.SetSystemLanguage(18);
    chat.ClearMessages();
    ParseCharChat(link, ChatPacket(0, korean, 18));
    EXPECT_EQ(Rows(), (std::vector<std::string>{korean}));
    // The filter comes before the routing: a held-back screen notice makes no page either.
    chat.SetSystemLanguage(9);
    ParseCharChat(link, ChatPacket(255, korean, 18));
    EXPECT_EQ(CNoticeMgr::GetInstance().GetPageCount(), 0u);
}

TEST_F(ChatHandlers, ADiceLineIsFilledIntoItsTextAndNeverUsedAsAFormat)
{
    ParseCharChat(link, ChatPacket(16, "Bo 5 7"));
    // The numbers change places: the packet has 5 before 7, and the table text is given 7 first.
    EXPECT_EQ(Rows(), (std::vector<std::string>{FormatTableText(479, "Bo", 7, 5)}));
    chat.ClearMessages();
    ParseCharChat(link, ChatPacket(16, "%s%n%s%s 1 2"));
    EXPECT_EQ(Rows(), (std::vector<std::string>{FormatTableText(479, "%s%n%s%s", 2, 1)}));
    chat.ClearMessages();
    ParseCharChat(link, ChatPacket(16, "NoNumbers here"));
    EXPECT_TRUE(Rows().empty());
    EXPECT_EQ(ParseDiceRoll(std::string(40, 'x') + " 1 2")->name.size(), 15u);
}

TEST_F(ChatHandlers, AWhisperShowsItsSenderAndBecomesTheReplyName)
{
    const Bytes whisper = test::Hex("FF 00*11 'Ann' 00*13 'Me' 00*14 'hi' 00");
    Bytes packet = whisper;
    packet[2] = static_cast<uint8_t>(packet.size());
    packet[3] = 0xC0;
    EXPECT_TRUE(ParseCharWhisper(link, packet));
    EXPECT_EQ(Rows(), (std::vector<std::string>{"(from. Ann) hi"}));
    EXPECT_EQ(social.whisperReplyName, "Ann");
    EXPECT_EQ(chat.GetHistory().back().type, ChatType::kWhisper);

    social.whisperTarget = "Bob";
    // Error 2 is the one refusal here that returns true, and it clears both whisper names. Its row
    // names "Me", from the second name field, not the sender.
    EXPECT_TRUE(ParseCharWhisper(link, WithError(packet, 2)));
    EXPECT_EQ(social.whisperTarget, "");
    EXPECT_EQ(social.whisperReplyName, "") << "the reply key no longer answers a name that is not in the game";
    EXPECT_EQ(Rows().back(), FormatTableText(351, "Me"));
    const std::pair<uint16_t, int> refusals[] = {{3, 358}, {4, 404}, {5, 3379}};
    for (const auto& [error, text] : refusals)
    {
        EXPECT_FALSE(ParseCharWhisper(link, WithError(packet, error)));
        EXPECT_EQ(Rows().back(), TableText(text));
    }
}

TEST_F(ChatHandlers, AChatBanSaysWhetherChattingIsBlocked)
{
    Bytes ban = test::Hex("FF 00*11 00*8 01000000");
    ban[2] = static_cast<uint8_t>(ban.size());
    ban[3] = 0xC0;
    EXPECT_TRUE(ParseCharChatBan(link, ban));
    EXPECT_EQ(Rows().back(), TableText(3380));
    // The flag is a four-byte number at offset 20, low byte first, so clearing this byte turns the
    // 1 into 0.
    ban[20] = 0;
    EXPECT_TRUE(ParseCharChatBan(link, ban));
    EXPECT_EQ(Rows().back(), TableText(3381));
    EXPECT_FALSE(ParseCharChatBan(link, test::Hex("FF 00*11 00*4")));
}

TEST_F(ChatHandlers, AShortOrFailedLineChangesNothing)
{
    // These 17 bytes end inside the language, before the kind and the text, so no row can be made
    // of them.
    EXPECT_FALSE(ParseCharChat(link, test::Hex("FF 00*11 07000000 09")));
    EXPECT_TRUE(Rows().empty());
    EXPECT_FALSE(ParseCharChat(link, WithError(ChatPacket(0, "x"), 3)));
    EXPECT_EQ(Rows(), (std::vector<std::string>{TableText(3379)}));
}

TEST_F(ChatHandlers, EachHandlerKeepsTheErrorWordForTheLink)
{
    // The handlers are not passed this object, yet they write its lastError: constructing it makes
    // it the one they use, so it has to exist before the first packet is parsed.
    CNetworkData network{0, ServerType::Normal, "test"};
    ParseCharChat(link, WithError(ChatPacket(0, "x"), 7));
    EXPECT_EQ(network.lastError, 7);
    Bytes whisper = test::Hex("FF 00*11 'Bo' 00*14 'Me' 00*14");
    whisper[2] = static_cast<uint8_t>(whisper.size());
    whisper[3] = 0xC0;
    ParseCharWhisper(link, WithError(whisper, 4));
    EXPECT_EQ(network.lastError, 4);
    ParseCharChatBan(link, test::Hex("FF 00*11"));
    EXPECT_EQ(network.lastError, 1) << "a reply shorter than its field counts as a general failure";
    ParseCharChat(link, ChatPacket(0, "x"));
    EXPECT_EQ(network.lastError, 0);
}
} // namespace

namespace
{
TEST_F(ChatHandlers, TheNormalChatSwitchHoldsBackKindsZeroAndSixteen)
{
    CGameData game;
    ClientOptions options;
    options.normalChat = 0;
    const test::CTempFolder folder;
    // Saving also puts the options into force for the handlers, so it comes before the first
    // Shows.
    game.SaveOptions(folder.Path("ClientOption.dat"), options);
    EXPECT_FALSE(Shows(0));
    EXPECT_FALSE(Shows(16));
    EXPECT_TRUE(Shows(14)) << "kind 14 follows filter 1 alone";
}
} // namespace
