#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/core/SkillTargets.h"
#include "client/engine/world/SceneLayer.h"
#include "client/game/control/JoystickInput.h"
#include "client/game/creature/AVCreature.h"
#include "client/game/creature/CharData.h"
#include "client/game/creature/CharDataManager.h"
#include "client/game/creature/CreatureManager.h"
#include "client/gamedata/relation/RelationRules.h"
#include "client/gui/text/TextTable.h"
#include "client/gui/widgets/GUIEdit.h"
#include "client/net/ClientSocket.h"
#include "common/base/File.h"
#include "common/base/GameClock.h"
#include "tests/client/ui/chat/WorldChatTest.h"
#include "tests/support/Environment.h"
#include "tests/support/Hex.h"
#include "tests/support/link/QuietGameLink.h"
#include "tests/support/TempFolder.h"
#include "tools/standin/Server.h"

#include <numbers>

namespace
{
/// The chat line of a player in the world, whose requests reach a stand-in over the game link.
class ChatCommands : public test::WorldChatTest
{
protected:
    ChatCommands() { EXPECT_TRUE(test::OpenQuietGameLink(socket)); }

    /// The kind and text of the next chat request.
    std::pair<int, std::string> NextChat()
    {
        const standin::Request request = server.WaitForRequest(Command::CharChat);
        CByteReader in = request.Reader();
        // Counted from where the reader starts, the kind is the byte at offset 6, and the text
        // begins at offset 8 and runs to its zero byte.
        in.Skip(6);
        const int kind = in.U8();
        in.Skip(1);
        return {kind, in.TerminatedText()};
    }
    std::string LastRow() { return Rows().empty() ? std::string() : Rows().back(); }
};

TEST_F(ChatCommands, AThirdEqualLineIsRefused)
{
    Say("A");
    EXPECT_EQ(NextChat(), std::pair(0, std::string("A")));
    Say("B");
    Say("A");
    EXPECT_EQ(NextChat().second, "B");
    EXPECT_EQ(NextChat().second, "A");
    Say("A");
    EXPECT_EQ(LastRow(), TableText(104));
    EXPECT_EQ(chat.GetInputEdit().GetText(), "");
    Say("C");
    EXPECT_EQ(NextChat().second, "C") << "the third A went nowhere";
}

TEST_F(ChatCommands, ASecondShoutWithinTheCooldownSaysHowLongToWait)
{
    Say("/c first");
    EXPECT_EQ(NextChat(), std::pair(7, std::string("first")));
    // Taking 3000 off leaves 12 to wait, which fits a cooldown of 15000 milliseconds: 15000 - 3000
    // = 12000, shown as 12 seconds.
    network.UpdateChatCooldowns(3000);
    Say("/c second");
    EXPECT_EQ(LastRow(), FormatTableText(572, 12));
    // No more time passes before the next shout, so it is level 2 that lets it through.
    network.account.userLevel = 2;
    Say("/c third");
    EXPECT_EQ(NextChat().second, "third");
}

TEST_F(ChatCommands, KoreanAliasesAndCapitalsSendWhatTheLatinCommandSends)
{
    network.zone.zone = 17;
    Say("/c hi");
    const standin::Request latin = server.WaitForRequest(Command::CharChat);
    // Each shout starts the cooldown again. Without this reset the next one would be answered with
    // the waiting time and send no request.
    network.shoutCooldown = 0;
    Say("/ㅊ hi");
    const standin::Request korean = server.WaitForRequest(Command::CharChat);
    EXPECT_EQ(latin.Body(), korean.Body());
    network.shoutCooldown = 0;
    Say("/C hi");
    // With the zone set to 17 the text arrives with "[M] " before it, while the cooldown test,
    // which sets no zone, gets its text back unchanged.
    EXPECT_EQ(NextChat(), std::pair(7, std::string("[M] hi")));
}

TEST_F(ChatCommands, UnknownCommandsAndEmptyArgumentsSendNothing)
{
    Say("/pp hello");
    EXPECT_EQ(LastRow(), TableText(571));
    Say("/c ");
    Say("/s Bob");
    EXPECT_EQ(chat.GetInputEdit().GetText(), "");
    social.whisperMode = 1;
    Say("/s ");
    EXPECT_EQ(chat.GetInputEdit().GetText(), "/s ") << "the whisper prefix waits for a name";
    // What a click on a row leaves in the line: a name and a blank, and no message yet.
    const size_t rows = Rows().size();
    Say("/s Bob ");
    EXPECT_EQ(chat.GetInputEdit().GetText(), "");
    EXPECT_EQ(Rows().size(), rows) << "an empty whisper is neither printed nor sent";
    Say("/s Bob hello there");
    // This is the first whisper to reach the server, so "/s Bob", "/s " and "/s Bob " sent none.
    // The name ends at the first blank, and the later blank belongs to the message.
    const standin::Request whisper = server.WaitForRequest(Command::CharWhisper);
    CByteReader in = whisper.Reader();
    EXPECT_EQ(in.FixedText(16), "Me");
    EXPECT_EQ(in.FixedText(16), "Bob");
    EXPECT_EQ(in.TerminatedText(), "hello there");
    Say("/kick Ann");
    EXPECT_EQ(LastRow(), TableText(571)) << "a player has no administrator commands";
}

TEST_F(ChatCommands, AdministratorCommandsGoOutForTheirLevel)
{
    network.account.userLevel = 3;
    Say("/move Ann 100 1 2 3");
    const standin::Request move = server.WaitForRequest(Command::CharAdminCmd);
    EXPECT_EQ(move.packet.size(), 60u);
    CByteReader in = move.Reader();
    EXPECT_EQ(in.U16(), 3);
    // Level 3 is enough for /move but not for /kick, and a command above the player's level gets
    // the same row as an unknown one.
    Say("/kick Ann");
    EXPECT_EQ(LastRow(), TableText(571));
}
} // namespace

namespace
{
TEST_F(ChatCommands, EnterInTheOpenLineSendsIt)
{
    chat.Collapse();
    chat.ToggleInput();
    gui.Type("good day");
    gui.Key(VK_RETURN);
    EXPECT_EQ(NextChat(), std::pair(0, std::string("good day")));
    EXPECT_EQ(chat.GetInputEdit().GetText(), "");
    EXPECT_EQ(LastRow(), "Me : good day");
}
} // namespace

namespace
{
TEST_F(ChatCommands, TheSensitivityTakesTenToTwoHundredAndFifty)
{
    Say("/sensitive 9");
    EXPECT_EQ(LastRow(), TableText(4226));
    Say("/sensitive 10");
    EXPECT_EQ(LastRow(), FormatTableText(4225, 10));
    EXPECT_EQ(CJoystickInput::GetInstance().GetDivisor(), 10);
    Say("/sensitive");
    EXPECT_EQ(LastRow(), FormatTableText(4224, 10));
    // The divisor belongs to a shared instance and would otherwise stay at 10 for the tests that
    // run after this one.
    CJoystickInput::GetInstance().SetDivisor(200);
}
} // namespace

namespace
{
TEST_F(ChatCommands, TheTorchCommandTurnsTheNightLightOffAndOn)
{
    // The switch is static and has to be on at the start, since the command inverts it. The second
    // command leaves it on again.
    Say("/torch");
    EXPECT_FALSE(CSceneLayer::NightLightSwitch);
    Say("/t");
    EXPECT_TRUE(CSceneLayer::NightLightSwitch);
}

TEST_F(ChatCommands, TheWeatherCommandSetsTheHourOfTheDay)
{
    network.account.userLevel = 2;
    Say("/setweather 25");
    // Hours run round the clock: 25 - 24 = 1. The tolerance of 0.01 hour is 36 seconds.
    EXPECT_NEAR(GetTimeOfDay(), 1.0f, 0.01f);
    Say("/setweather");
    EXPECT_NE(LastRow(), TableText(571)) << "without an hour it says nothing";
    Say("/adminlevel");
    EXPECT_EQ(LastRow(), TableText(574));
}
} // namespace

namespace
{
TEST_F(ChatCommands, GotoStandsFifteenUnitsAboveTheGroundInMetres)
{
    // No ground is loaded, so the height under any point is 0.
    network.account.userLevel = 2;
    Say("/goto 12.5 -40");
    const standin::Request sent = server.WaitForRequest(Command::CharAdminCmd);
    CByteReader in = sent.Reader();
    // /move sends a 3 here as well: /goto goes out as a move of the player's own character, hence
    // the name "Me" after it.
    EXPECT_EQ(in.U16(), 3);
    EXPECT_EQ(in.FixedText(16), "Me");
    in.Skip(2);
    EXPECT_FLOAT_EQ(in.F32(), 12.5f);
    // The command gives only the first and third coordinates. The height is ground 0 plus 15
    // units, and at 100 units to a metre 15 is sent as 0.15.
    EXPECT_FLOAT_EQ(in.F32(), 0.15f);
    EXPECT_FLOAT_EQ(in.F32(), -40.0f);
    EXPECT_NE(LastRow(), TableText(571));
}
} // namespace

namespace
{
TEST_F(ChatCommands, ReloginLeavesTheWorldAndClosesTheGameLink)
{
    network.account.userLevel = 4;
    game.phase = GamePhase::World;
    game.account.relogin = 0;
    Say("/relogin");
    EXPECT_EQ(chat.GetInputEdit().GetText(), "");
    EXPECT_EQ(game.phase, GamePhase::None);
    EXPECT_EQ(game.account.relogin, 2) << "the authentication link waits for a new login";
    EXPECT_EQ(network.ownCharacterId, 0u);
    EXPECT_EQ(creatures.GetCreature(kOwnId), nullptr);
    // The link may need several updates to close, so the loop runs socket.Update itself until the
    // game slot has no handler.
    EXPECT_TRUE(test::WaitUntil([&] {
        socket.Update();
        return socket.GetHandler(LinkSlot::Game) == nullptr;
    }));
    EXPECT_TRUE(test::WaitUntil([&] { return server.Client(standin::Service::Game) == nullptr; }))
        << "the server sees the game link close";
}
} // namespace

namespace
{
TEST_F(ChatCommands, PositionIsPrintedInMetresFacingFromTheSouth)
{
    network.account.userLevel = 3;
    TAVCreature* own = creatures.GetCreature(kOwnId);
    // Positions are held at 100 units to a metre, so 1250 prints as 12.5, 300 as 3 and -75 as
    // -0.75.
    own->SetPosition({1250.0f, 300.0f, -75.0f});
    own->SetDirection(std::numbers::pi_v<float>);
    Say("/pos");
    EXPECT_EQ(LastRow(), "X = 12.500000, Y = 3.000000, Z = -0.750000, Dir = 0.000000");
    own->SetDirection(1.0f);
    Say("/좌표");
    // The printed angle is the direction less pi: 1 gives -2.141593, and a full turn of 6.283185
    // is added to make 4.141593.
    EXPECT_EQ(LastRow().substr(LastRow().find("Dir")), "Dir = 4.141593") << "below 0 it goes once round";
}
} // namespace

namespace
{
TEST_F(ChatCommands, RelationNamesWhatIsMissingOrAsksHowTheCharacterStands)
{
    network.account.userLevel = 2;
    Say("/relation Ann");
    std::vector<std::string> rows = Rows();
    ASSERT_GE(rows.size(), 2u);
    EXPECT_EQ(rows[rows.size() - 2], "Not Rival Data");
    EXPECT_EQ(rows.back(), TableText(571));

    // The record is looked for before the creature, so adding the record alone moves the message
    // on to the creature.
    auto record = std::make_unique<CharData>();
    record->id = 9;
    record->name = "Ann";
    creatures.GetCharDataMgr().Add(std::move(record));
    Say("/relation Ann");
    rows = Rows();
    EXPECT_EQ(rows[rows.size() - 2], "Not Rival Creature");
    EXPECT_EQ(rows.back(), TableText(571));

    creatures.AddCreatureData(9, {});
    CRelationRules& rules = CRelationRules::GetInstance();
    const RelationMode before = rules.GetMode();
    rules.SetMode(RelationMode::Siege);
    const auto next = [&] {
        Say("/relation Ann");
        const standin::Request sent = server.WaitForRequest(Command::CharAdminCmd);
        CByteReader in = sent.Reader();
        EXPECT_EQ(in.U16(), 55);
        EXPECT_EQ(in.FixedText(16), "Ann");
        const uint16_t value = in.U16();
        // These 12 bytes lie where /goto writes its three coordinates; the amount comes after
        // them.
        in.Skip(12);
        return std::pair<int, int32_t>(value, static_cast<int32_t>(in.U32()));
    };
    // The active rule set goes as the value, and the relation as the amount.
    EXPECT_EQ(next(), std::pair(4, GetRelationToOwnCharacter(9)));

    // Rule set 0 sends two bytes instead: 0, and the detail of this character's evaluation, not of the one before.
    rules.SetMode(RelationMode::Homeland);
    // Evaluating the relation also leaves its detail in game.display. This call supplies the
    // expected pair, and the 77 written afterwards would turn up in the request if the command
    // sent the stored detail without evaluating again.
    const int32_t relation = GetRelationToOwnCharacter(9);
    const uint8_t detail = game.display.relationDetail;
    game.display.relationDetail = 77;
    // Both bytes are read back as one little-endian number, with 0 as the low byte and the detail
    // as the high one, so a detail of 3 would read as 768.
    EXPECT_EQ(next(), std::pair(detail << 8, relation));
    rules.SetMode(before);
    EXPECT_EQ(chat.GetInputEdit().GetText(), "");
}
} // namespace

namespace
{
TEST_F(ChatCommands, ACreatedMonsterIsNotedInTheLogOfTheCurrentFolder)
{
    const test::CTempFolder folder;
    char before[MAX_PATH] = {};
    GetCurrentDirectoryA(MAX_PATH, before);
    ASSERT_TRUE(SetCurrentDirectoryA(folder.Path().c_str()));
    network.account.userLevel = 4;
    Say("/createmob 1001 1.5 2 -3");
    Say("/createmob 7 0 0 0");
    // Going back comes before the assertions, since a failed ASSERT_TRUE returns at once, and
    // before the folder object ends, since Windows does not remove a process's current folder.
    SetCurrentDirectoryA(before);

    const standin::Request sent = server.WaitForRequest(Command::CharAdminCmd);
    EXPECT_EQ(sent.Reader().U16(), 11);
    // The log is a text file: each line ends in a carriage return and a line feed.
    const std::optional<Bytes> log = ReadWholeFile(folder.Path("MobLog.txt"));
    ASSERT_TRUE(log);
    // The log keeps the number and the first and third coordinates, so the 2 of the first command
    // is left out. The second line is appended to the first.
    EXPECT_EQ(std::string(log->begin(), log->end()), "1001,1.500000,-3.000000\r\n7,0.000000,0.000000\r\n");
}
} // namespace

namespace
{
TEST_F(ChatCommands, ASpeakerInViewGetsItsWholeLineAsItsBalloon)
{
    creatures.AddCreatureData(9, {});
    auto record = std::make_unique<CharData>();
    record->id = 9;
    CharData& speaker = *creatures.GetCharDataMgr().Add(std::move(record));
    creatures.AddCreatureData(10, {});
    const std::string line = "Ann : " + std::string(400, 'a');

    chat.AddMessage(line, 9, ChatType::kNormal);
    EXPECT_GT(Rows().size(), 1u) << "the line takes several rows";
    // The record takes the line as it was before wrapping, 406 characters here, cut at the
    // capacity of a history entry.
    EXPECT_EQ(speaker.speech, line.substr(0, CChatHistoryRecord::kTextCapacity));
    EXPECT_FLOAT_EQ(creatures.GetCreature(9)->marks.balloonTime, 8000.0f);
    // A speaker without a record still gets its balloon's time; one out of view changes nothing.
    chat.AddMessage("Bob : hi", 10, ChatType::kNormal);
    EXPECT_FLOAT_EQ(creatures.GetCreature(10)->marks.balloonTime, 8000.0f);
    chat.AddMessage("Cid : hi", 11, ChatType::kNormal);
    EXPECT_EQ(Rows().back(), "Cid : hi");

    // A layout change wraps the kept lines again as the player's own, touching no balloon.
    creatures.GetCreature(9)->marks.balloonTime = 0;
    speaker.speech.clear();
    chat.CycleLayout();
    EXPECT_EQ(creatures.GetCreature(9)->marks.balloonTime, 0.0f);
    EXPECT_EQ(speaker.speech, "");
}
} // namespace

namespace
{
TEST_F(ChatCommands, ThePlayersRequestCommandsSendTheirRequests)
{
    // Without a party or a guild, and with too long a name, these send nothing.
    Say("/p hello");
    Say("/g hello");
    // This name has 16 letters. The bodies below give a name 16 bytes with its closing zero, so 15
    // letters are the most that fit.
    Say("/ignore ABCDEFGHIJKLMNOP");
    Say("/gm help me");
    EXPECT_EQ(NextChat(), std::pair(17, std::string("help me")));
    EXPECT_EQ(LastRow(), "Me : help me");

    Say("/ignore Ann");
    EXPECT_EQ(server.WaitForRequest(Command::CharFriendAdd).Body(), test::Hex("'Ann' 00*13 00*4 01"));
    Say("/nofriend Ann");
    EXPECT_EQ(server.WaitForRequest(Command::CharFriendDelete).Body(), test::Hex("'Ann' 00*13 00000000 02"));
    Say("/fame");
    EXPECT_EQ(server.WaitForRequest(Command::CharFameInfo).Body(), test::Hex("05000000"));
    Say("/주사위 100");
    EXPECT_EQ(NextChat(), std::pair(16, std::string("Me 100 100")));
    // Requests also counts those already waited for, so a size of 1 means that the 16-letter name
    // sent nothing.
    EXPECT_EQ(server.Requests(Command::CharFriendAdd).size(), 1u);
    EXPECT_EQ(chat.GetInputEdit().GetText(), "");

    TAVCreature& own = *creatures.GetCreature(kOwnId);
    own.siege.seats[0] = 1;
    Say("/kill");
    EXPECT_EQ(LastRow(), TableText(4119)) << "aboard a weapon";
    EXPECT_EQ(game.countdowns.logout, 0);
    own.siege.seats[0] = 0;
    Say("/kill");
    EXPECT_EQ(game.countdowns.logout, 15000);
}
} // namespace
