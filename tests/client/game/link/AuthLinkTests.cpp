/*
 * Builds login and character replies field by field, runs them through the auth link's parsers and
 * compares the account data, the character slots and the message boxes with what the bytes say.
 * Most tests call a parser directly; the one on unified character choice goes through OnDispatch,
 * because the dispatcher adds a box of its own there. Refusals are checked by their wording, so
 * the fixture loads the text table first. The box manager is shared by the whole process and has
 * to be emptied between cases.
 */
#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/game/link/AuthLink.h"
#include "client/gui/msgbox/MessageBox.h"
#include "client/gui/msgbox/MessageBoxMgr.h"
#include "client/gui/text/TextTable.h"
#include "common/base/ByteWriter.h"
#include "common/base/File.h"
#include "common/net/framing/PacketHeader.h"
#include "tests/support/Environment.h"
#include "tests/support/gui/GUIDriver.h"

#include <gtest/gtest.h>

namespace
{
// Leaves room for the header, appends the body and fills the header in last, because it holds the
// size of the whole packet.
Bytes Reply(Command command, CByteWriter body, uint16_t error = 0)
{
    Bytes packet(kPacketHeaderSize);
    packet.insert(packet.end(), body.Data().begin(), body.Data().end());
    InitPacketHeader(packet, static_cast<uint16_t>(packet.size()), static_cast<uint8_t>(command), 0, error);
    return packet;
}

/// A slot record of 73 bytes: identifier, name, looks, class, fame, mileage, guild, party, level, equipment.
void WriteSlot(CByteWriter& out, uint32_t id, uint32_t guild = 0, uint32_t fame = 0)
{
    // An empty slot has the same length as a filled one, as the blank name is still padded to 16
    // bytes. The slots behind it thus keep their offsets.
    out.U32(id).FixedText(id ? "Slot" : "", 16).Zeros(4).U16(1).U32(fame).U32(0).U32(guild).U32(0).U8(10).Zeros(30);
}

// The kind decides how the two numbers are read. With 'E' the limit is a decimal date such as
// 20051231; with 'N' the start is in seconds and the limit a number of days from it. A kind of
// zero gives no expiry date.
struct Billing
{
    char kind = 0;
    uint32_t start = 0;
    uint32_t limit = 0;
};

// A full login reply whose body comes to 476 bytes: 8 of identifiers, five slots of 73, five guild
// entries of 17 and 18 of account data. Only slot 1 is filled, so a parser that is off by one slot
// or one field shows at once.
Bytes UserLogin(const Billing& billing, uint8_t nation = 1)
{
    CByteWriter out;
    out.U32(77).U32(0);
    for (uint32_t slot = 0; slot < 5; ++slot)
        WriteSlot(out, slot == 1 ? 500 : 0, slot == 1 ? 9 : 0);
    for (int slot = 0; slot < 5; ++slot)
        out.U8(2).FixedText(slot == 1 ? "Wardens" : "", 16);
    out.U32(0x40000000).U8(nation).U32(billing.start).U32(billing.limit).U16(3);
    out.U8(static_cast<uint8_t>(billing.kind)).U8(0).U8(0);
    return Reply(Command::UserLogin, std::move(out));
}

class AuthLinkTest : public testing::Test
{
protected:
    AuthLinkTest() : m_network(1, ServerType::Normal, "")
    {
        const std::string install = test::SampleInstall();
        LoadTextTable(JoinPath(install, "Language\\ENG\\Script.mcf"), JoinPath(install, "KEYMSG.txt"));
        // Replies that name an account are measured against this number; a delete for 1002 is
        // passed over.
        m_network.account.accountId = 1001;
    }
    ~AuthLinkTest() override
    {
        // The manager outlives the fixture, and a box left open would be the front one in the next
        // test. It is emptied here, before the members, the GUI driver among them, are destroyed.
        CMessageBoxMgr::GetInstance().Shutdown();
        UnloadTextTable();
    }

    /// The lines of the box in front, joined without blanks, since a line may break at one.
    static std::string ShownText()
    {
        std::string text;
        // With no box in front the text stays empty, so a missing box fails the comparison instead
        // of crashing it.
        if (const CMessageBox* box = CMessageBoxMgr::GetInstance().GetFront())
            for (const std::string& line : box->GetLines())
                text += line;
        return WithoutBlanks(text);
    }

    /// Blanks and the texts' own line breaks fall where the box breaks its lines.
    static std::string WithoutBlanks(std::string text)
    {
        std::erase_if(text, [](char c) { return c == ' ' || c == '\\'; });
        return text;
    }

    test::CGUIDriver m_gui;
    CGameData m_game;
    CNetworkData m_network;
    CAuthEventHandler m_link;
};

TEST_F(AuthLinkTest, UserLoginKeepsTheAccountAndItsSlots)
{
    ParseUserLogin(m_link, UserLogin({}));
    EXPECT_EQ(m_network.lastError, 0);
    EXPECT_EQ(m_network.account.userId, 77u);
    EXPECT_EQ(m_network.account.userLevel, 3);
    EXPECT_EQ(m_game.account.nation, 1);
    EXPECT_TRUE(m_game.account.nationChosen) << "so the character select asks for no nation";
    EXPECT_EQ(m_game.account.accountFlag, 1);
    EXPECT_EQ(m_game.characterSelect.slots[1].profile.id, 500u);
    EXPECT_EQ(m_game.characterSelect.slotGuilds[1].name, "Wardens");
    EXPECT_FALSE(m_game.account.expiryDate);

    // The second reply goes to the same state, so nation 0 has to take back the choice that the
    // first one recorded.
    ParseUserLogin(m_link, UserLogin({}, 0));
    EXPECT_FALSE(m_game.account.nationChosen);
}

TEST_F(AuthLinkTest, UserLoginWorksOutTheExpiryDate)
{
    ParseUserLogin(m_link, UserLogin({.kind = 'D', .start = 0, .limit = 0}));
    EXPECT_FALSE(m_game.account.expiryDate) << "no days from the start of the epoch is no date";

    // The limit is the first day no longer covered: 20051231 ends at 23:59:59 on 30 December 2005.
    ParseUserLogin(m_link, UserLogin({.kind = 'E', .limit = 20051231}));
    ASSERT_TRUE(m_game.account.expiryDate);
    const std::tm& day = *m_game.account.expiryDate;
    // std::tm counts years from 1900 and months from 0, hence the two additions.
    EXPECT_EQ(day.tm_year + 1900, 2005);
    EXPECT_EQ(day.tm_mon + 1, 12);
    EXPECT_EQ(day.tm_mday, 30);
    EXPECT_EQ(day.tm_hour, 23);
    EXPECT_EQ(day.tm_min, 59);
    EXPECT_EQ(day.tm_sec, 59);

    ParseUserLogin(m_link, UserLogin({.kind = 'N', .start = 86400, .limit = 3}));
    ASSERT_TRUE(m_game.account.expiryDate);
    // Three days from second 86400 cover that day and two more, so the last one begins at 259200.
    // The expected day goes through localtime_s, which keeps the check independent of the
    // machine's time zone.
    std::time_t seconds = 86400 + 2 * 86400;
    std::tm expected{};
    localtime_s(&expected, &seconds);
    EXPECT_EQ(m_game.account.expiryDate->tm_mday, expected.tm_mday) << "the last day is the one before the limit";
}

TEST_F(AuthLinkTest, AShortReplyChangesNothing)
{
    Bytes shortened = UserLogin({});
    // The cut falls among the slot records, yet slot 1 still lies wholly within the 300 bytes. Its
    // identifier staying 0 shows that the length is checked before anything is stored.
    shortened.resize(300);
    // Rewrites the size in the header to fit the shortened packet, so the reply is refused for its
    // missing fields and not for a size that disagrees.
    InitPacketHeader(shortened, 300, static_cast<uint8_t>(Command::UserLogin));
    ParseUserLogin(m_link, shortened);
    EXPECT_EQ(m_network.lastError, kMalformedReply);
    EXPECT_EQ(m_network.account.userId, 0u);
    EXPECT_EQ(m_game.characterSelect.slots[1].profile.id, 0u);
}

TEST_F(AuthLinkTest, SlotIndicesAboveFourAreIgnored)
{
    // Five is the first index out of range. 0x80000002 would be negative as a signed number and 2
    // if its high bits were lost; slot 2 keeping 902 rules out the second.
    for (const uint32_t slot : {2u, 5u, 0x80000002u})
    {
        CByteWriter create;
        create.U32(0).U32(slot);
        WriteSlot(create, 900 + slot);
        ParseCharCreate(m_link, Reply(Command::CharCreate, std::move(create)));
    }
    EXPECT_EQ(m_game.characterSelect.slots[2].profile.id, 902u);
    for (const size_t slot : {0u, 1u, 3u, 4u})
        EXPECT_EQ(m_game.characterSelect.slots[slot].profile.id, 0u);
    EXPECT_EQ(m_network.lastError, kMalformedReply);

    CByteWriter other;
    // Same slot but a different account, so the character must survive; the identical request
    // under 1001 then clears it.
    other.U32(1002).U32(2);
    ParseCharDelete(m_link, Reply(Command::CharDelete, std::move(other)));
    EXPECT_EQ(m_game.characterSelect.slots[2].profile.id, 902u) << "another account's delete";
    CByteWriter own;
    own.U32(1001).U32(2);
    ParseCharDelete(m_link, Reply(Command::CharDelete, std::move(own)));
    EXPECT_EQ(m_game.characterSelect.slots[2].profile.id, 0u);
}

TEST_F(AuthLinkTest, SlotUpdateReplacesOnlyGuildsThatTheSlotHad)
{
    // Three starting points: no guild, a guild that is about to change from 5 to 9, and a guild
    // that stays at 6. Slots 3 and 4 remain empty.
    m_game.characterSelect.slots[0].profile = {.id = 1, .guildId = 0};
    m_game.characterSelect.slots[1].profile = {.id = 2, .guildId = 5};
    m_game.characterSelect.slotGuilds[1] = {.nation = 2, .name = "Old"};
    m_game.characterSelect.slots[2].profile = {.id = 3, .guildId = 6};
    CByteWriter out;
    // After the account come the five guilds, then the five fames, both in slot order. Slot 0 is
    // offered guild 8 but had none, so it stays at 0.
    out.U32(1001).U32(8).U32(9).U32(6).U32(0).U32(4);
    out.U32(100).U32(200).U32(300).U32(400).U32(500);
    ParseAuthCharSlotUpdate(m_link, Reply(Command::AuthCharSlotUpdate, std::move(out)));
    EXPECT_EQ(m_game.characterSelect.slots[0].profile.guildId, 0u);
    EXPECT_EQ(m_game.characterSelect.slots[1].profile.guildId, 9u);
    // The stored name and nation belonged to guild 5. The reply brings only the new number, so
    // both are cleared rather than shown for guild 9.
    EXPECT_EQ(m_game.characterSelect.slotGuilds[1].name, "");
    EXPECT_EQ(m_game.characterSelect.slotGuilds[1].nation, 0);
    EXPECT_EQ(m_game.characterSelect.slots[2].profile.guildId, 6u);
    EXPECT_EQ(m_game.characterSelect.slots[0].profile.fame, 100u);
    EXPECT_EQ(m_game.characterSelect.slots[3].profile.fame, 0u) << "an empty slot";
}

TEST_F(AuthLinkTest, AccountLoginErrorsShowTheirTexts)
{
    struct Case
    {
        uint16_t error;
        int text;
    };
    for (const Case c : {Case{3, 429}, Case{4, 430}, Case{54, 431}, Case{23, 437}, Case{100, 3912}})
    {
        // Removes the box of the previous case, which would otherwise still be the front one and
        // supply the text.
        CMessageBoxMgr::GetInstance().Shutdown();
        CByteWriter body;
        // The body starts with 0 where the fixture's account number is 1001, so a parser that
        // stored it despite the error would fail the last check.
        body.U32(0).U8(1).U8(3);
        ParseAuthAccount(m_link, Reply(Command::AuthAccount, std::move(body), c.error));
        CMessageBoxMgr::GetInstance().Update();
        EXPECT_EQ(ShownText(), WithoutBlanks(TableText(c.text))) << c.error;
    }
    EXPECT_EQ(m_network.account.accountId, 1001u) << "a refusal keeps what was known";
}

TEST_F(AuthLinkTest, CharacterSelectCountsTheOpenChannels)
{
    m_game.phase = GamePhase::CharacterSelect;
    CByteWriter none;
    // Ten zero bytes are five channel words. A channel counts as open when its word is not zero,
    // so here there is none and a box says so.
    none.U8(4).Zeros(10);
    ParseCharSelect(m_link, Reply(Command::CharSelect, std::move(none)));
    CMessageBoxMgr::GetInstance().Update();
    EXPECT_EQ(ShownText(), WithoutBlanks(TableText(482)));
    EXPECT_EQ(m_network.zone.openChannels, 0);

    CByteWriter one;
    // Only the fourth word is set, which gives one open channel at index 3 and moves the game on
    // to the channel choice.
    one.U8(4).U16(0).U16(0).U16(0).U16(700).U16(0);
    ParseCharSelect(m_link, Reply(Command::CharSelect, std::move(one)));
    EXPECT_EQ(m_game.phase, GamePhase::ChannelChoice);
    EXPECT_EQ(m_network.zone.openChannels, 1);
    EXPECT_EQ(m_network.zone.serverKind, 4);
    EXPECT_EQ(m_network.zone.channels[3], 700);
}

TEST_F(AuthLinkTest, UnifiedCharacterChoiceRefusalsShowTheirTexts)
{
    struct Case
    {
        uint16_t error;
        int text;
    };
    // 200 has no text of its own and falls back to 3408, the same as code 8.
    for (const Case c :
         {Case{2, 3400}, Case{3, 3401}, Case{7, 3405}, Case{9, 3406}, Case{10, 3407}, Case{8, 3408}, Case{200, 3408}})
    {
        CMessageBoxMgr::GetInstance().Shutdown();
        m_link.OnDispatch(Reply(Command::AuthUnifiedCharSelect, {}, c.error), {});
        CMessageBoxMgr::GetInstance().Update();
        EXPECT_EQ(ShownText(), WithoutBlanks(TableText(c.text))) << c.error;
        // Exactly one box: for these codes the dispatcher adds none to the handler's.
        EXPECT_EQ(CMessageBoxMgr::GetInstance().GetCount(), 1u) << c.error;
    }
    // Code 1 is also the general failure: the dispatcher's box follows the handler's and, one box showing at a time,
    // takes its place.
    CMessageBoxMgr::GetInstance().Shutdown();
    m_link.OnDispatch(Reply(Command::AuthUnifiedCharSelect, {}, 1), {});
    CMessageBoxMgr::GetInstance().Update();
    EXPECT_EQ(ShownText(), WithoutBlanks(TableText(296)));
    EXPECT_TRUE(CMessageBoxMgr::GetInstance().IsAnyOpen()) << "unlike the game link's, it holds the input back";
    EXPECT_EQ(m_network.lastError, 1);
}
} // namespace
