/*
 * Checks how a typed admin command becomes a request. The text is split into a token and
 * arguments, planned for the player's admin level, and, unless it is unknown or refused, sent into
 * a recording sink whose bytes are compared with a body built field by field. Commands that act in
 * the client are checked on the plan itself, without sending. The last test covers the small text
 * helpers of the chat commands.
 */
#include "client/ui/chat/AdminCommands.h"
#include "tests/client/net/protocol/RequestCheck.h"

#include <cstring>

namespace
{
// The name expected in the request when a command names no player, as with /hide or /createmob.
constexpr std::string_view kOwn = "Gm";

/// The 48 bytes after the header of a CharAdminCmd, from its fields, as Hex() reads them.
std::string Body(uint16_t sub, std::string_view name, uint16_t value, CVector3 at = {}, uint32_t amount = 0,
                 uint32_t first = 0, uint32_t second = 0)
{
    // Writes the low byte first, as the request stores it: 0x0201 in two bytes becomes "0102".
    const auto word = [](uint32_t v, int bytes) {
        std::string out;
        for (int i = 0; i < bytes; ++i)
        {
            char byte[4];
            std::snprintf(byte, sizeof(byte), "%02X", (v >> (8 * i)) & 0xFF);
            out += byte;
        }
        return out + " ";
    };
    const auto real = [&](float f) {
        // Copies the float's bits unchanged, so 1.0f, which is 0x3F800000, is written as
        // "0000803F".
        uint32_t bits = 0;
        std::memcpy(&bits, &f, 4);
        return word(bits, 4);
    };
    // The name fills 16 bytes with zeros behind it: "Ann" is followed by 13 of them. It must not
    // be longer than 16, because the subtraction is unsigned.
    std::string out = word(sub, 2) + "'" + std::string(name) + "' 00*" + std::to_string(16 - name.size()) + " ";
    // After the sub-command and the name come the value, three floats, the amount, four zero bytes
    // and two more words: 2 + 16 + 2 + 12 + 4 + 4 + 4 + 4 = 48.
    return out + word(value, 2) + real(at.x) + real(at.y) + real(at.z) + word(amount, 4) + "00*4 " + word(first, 4) +
           word(second, 4);
}

struct Case
{
    int level;
    std::string_view line;
    std::string body; ///< Empty when the command sends nothing.
};

// Runs one line through the whole path and returns either the body as hex or a word for the step
// that stopped it. "unknown" means that there is no plan for this level, "refused" that the
// command was known but its arguments were not accepted.
std::string Sent(int level, std::string_view text)
{
    const std::optional<AdminPlan> plan = PlanAdminCommand(level, SplitCommandLine(text), kOwn);
    if (!plan)
        return "unknown";
    if (plan->refused)
        return "refused";
    test::CRecordingSink link;
    if (!SendCharAdminCmd(link, plan->Request()))
        return "not sent";
    // The command number and the full size are checked for every request that is sent: a 12-byte
    // header and the 48-byte body make 60.
    EXPECT_EQ(link.command, 98);
    EXPECT_EQ(12 + link.body.size(), 60u);
    return test::ToHex(link.body);
}

TEST(AdminCommands, EachCommandMakesItsRequest)
{
    // The sum is made in double and then narrowed. The comparison is exact to the byte, so a sum
    // made in float might differ in its last bit.
    const float lifted = static_cast<float>(2.0f + 0.2);
    // Some rows pin down how arguments are packed. /elitebonus 1 2 gives 0x0201, the first
    // argument in the low byte. /move to 5 gives 0xFF05 with sub-command 1, while 100 gives 0xFF64
    // with sub-command 3. /addspell takes 4294967299, which is 2^32 + 3, and sends 3. /createitem
    // without its last argument sends 0 there. /realmpoint accepts 5 and refuses 6. /prison sends
    // its fixed point without the 0.2 that the move commands add to the height.
    const Case cases[] = {
        {4, "/givegold Ann 500", Body(14, "Ann", 0, {}, 500)},
        {4, "/levelup Ann 3", Body(15, "Ann", 0, {}, 3)},
        {4, "/leveldown Ann 3", Body(34, "Ann", 0, {}, 3)},
        {4, "/giveexp Ann 70000", Body(13, "Ann", 0, {}, 70000)},
        {4, "/kick Ann", Body(7, "Ann", 0)},
        {4, "/createmob 1001 1 2 3", Body(11, kOwn, 1001, {1, 2, 3})},
        {4, "/dropitem Ann 201 5", Body(10, "Ann", 201, {}, 5)},
        {4, "/createitem Ann 2 601 7", Body(27, "Ann", 601, {}, 2, 7)},
        {4, "/createitem Ann 2 601", Body(27, "Ann", 601, {}, 2, 0)},
        {4, "/setfame Ann 9", Body(18, "Ann", 0, {}, 9)},
        {4, "/setmileage Ann 9", Body(19, "Ann", 0, {}, 9)},
        {4, "/resstatue", Body(29, kOwn, 0)},
        {4, "/statueinit", Body(29, kOwn, 0)},
        {4, "/resmen", Body(30, kOwn, 0)},
        {4, "/respawnall", Body(30, kOwn, 0)},
        {4, "/elitebonus 1 2", Body(28, kOwn, 0x0201)},
        {4, "/addtempinven Ann 801 1", Body(45, "Ann", 801, {}, 1)},
        {4, "/realmpoint Ann 5", Body(58, "Ann", 0, {}, 5)},
        {4, "/realmpoint Ann 6", "refused"},
        {4, "/apo", Body(26, kOwn, 0)},
        {4, "/class Ann 5", Body(31, "Ann", 5)},
        {4, "/learnskill 0x1a2B 1 2", Body(32, kOwn, 0x1A2B, {1, 2, 0})},
        {4, "/eraseskill 0x1a2B 1 2", Body(33, kOwn, 0x1A2B, {1, 2, 0})},
        {4, "/learnability 0x00FF 4", Body(60, kOwn, 0xFF, {4, 0, 0})},
        {4, "/eraseability 0x00FF 4", Body(61, kOwn, 0xFF, {4, 0, 0})},
        {4, "/getquest Ann 0x0102", Body(35, "Ann", 0x0102)},
        {4, "/addquest Ann 0x0102", Body(36, "Ann", 0x0102)},
        {4, "/deletequest Ann 0x0102", Body(37, "Ann", 0x0102)},
        {4, "/addspell Ann 1 2 4294967299", Body(46, "Ann", 0, {}, 1, 2, 3)},
        {4, "/respawn Ann", Body(5, "Ann", 0)},
        {4, "/리스폰 Ann", Body(5, "Ann", 0)},
        {4, "/duelinit Ann", Body(9, "Ann", 0)},
        {4, "/듀얼해제 Ann", Body(9, "Ann", 0)},
        {4, "/finish 2", Body(38, kOwn, 2)},
        {4, "/draw 2", Body(39, kOwn, 2)},
        {4, "/ignoregame 2", Body(40, kOwn, 2)},
        {4, "/max 1 2", Body(41, kOwn, 1, {}, 2)},
        {4, "/score 1 2", Body(42, kOwn, 1, {}, 2)},
        {4, "/time 1 2", Body(43, kOwn, 1, {}, 2)},
        {4, "/rest 1 2", Body(44, kOwn, 1, {}, 2)},
        {3, "/deletespell Ann 4", Body(47, "Ann", 4)},
        {3, "/stop Ann", Body(48, "Ann", 0)},
        {3, "/stopoff Ann", Body(49, "Ann", 0)},
        {3, "/move Ann 5 1 2 3", Body(1, "Ann", 0xFF05, {1, lifted, 3})},
        {3, "/move Ann 100 1 2 3", Body(3, "Ann", 0xFF64, {1, lifted, 3})},
        {3, "/존이동 Ann 5 1 2 3", Body(1, "Ann", 0xFF05, {1, lifted, 3})},
        {3, "/moveparty Ann 5 1 2 3", Body(2, "Ann", 0xFF05, {1, lifted, 3})},
        {3, "/moveparty Ann 100 1 2 3", Body(4, "Ann", 0xFF64, {1, lifted, 3})},
        {3, "/moveit Ann 1 2 3", Body(3, "Ann", 0, {1, lifted, 3})},
        {3, "/워프 Ann 1 2 3", Body(3, "Ann", 0, {1, lifted, 3})},
        {3, "/moveitparty Ann 1 2 3", Body(4, "Ann", 0, {1, lifted, 3})},
        {3, "/prison Ann", Body(1, "Ann", 0xFF0E, {3127, 1136, 3212})},
        {2, "/gmform", Body(56, kOwn, 0)},
        {2, "/pcform", Body(57, kOwn, 0)},
        {2, "/god", Body(23, kOwn, 0)},
        {2, "/human", Body(24, kOwn, 0)},
        {2, "/logout Ann", Body(25, "Ann", 0)},
        {2, "/nochat Ann 10", Body(50, "Ann", 0, {}, 10)},
        {2, "/yeschat Ann", Body(51, "Ann", 0)},
        {2, "/trace Ann", Body(20, "Ann", 0)},
        {2, "/추적 Ann", Body(20, "Ann", 0)},
        {2, "/hide", Body(21, kOwn, 0)},
        {2, "/show", Body(22, kOwn, 0)},
        {2, "/neo", Body(52, kOwn, 0)},
        {2, "/smith", Body(53, kOwn, 0)},
        {2, "/peacemode Ann", Body(16, "Ann", 0)},
        {2, "/battlemode Ann", Body(17, "Ann", 0)},
        // Set C follows set B, and set A is for level 4 alone.
        {3, "/god", Body(23, kOwn, 0)},
        {4, "/god", Body(23, kOwn, 0)},
        {2, "/kick Ann", "unknown"},
        {3, "/kick Ann", "unknown"},
        {2, "/stop Ann", "unknown"},
        {1, "/god", "unknown"},
        // A missing argument, or a name of 16 bytes, refuses the command.
        {4, "/kick", "refused"},
        {4, "/givegold Ann", "refused"},
        {4, "/kick ABCDEFGHIJKLMNOP", "refused"},
        {4, "/KICK Ann", Body(7, "Ann", 0)},
    };
    for (const Case& c : cases)
    {
        // Only a built body holds a quote, from its name field. It is parsed and written again so
        // that both sides have the same hex form, while words such as "refused" are compared as
        // they are.
        const std::string expected = c.body.find('\'') != std::string::npos ? test::ToHex(test::Hex(c.body)) : c.body;
        EXPECT_EQ(Sent(c.level, c.line), expected) << c.level << " " << c.line;
    }
}

TEST(AdminCommands, ClientSideCommandsCarryTheirValues)
{
    // Reads through the optional without a check, so it may be used only for commands that the
    // given level knows.
    const auto plan = [](int level, std::string_view text) {
        return *PlanAdminCommand(level, SplitCommandLine(text), kOwn);
    };
    EXPECT_EQ(plan(2, "/setweather 25").action, AdminAction::SetWeather);
    EXPECT_EQ(plan(2, "/setweather 25").number, 25);
    // A missing number makes this command ignored and not refused, unlike /zone below.
    EXPECT_TRUE(plan(2, "/setweather").ignored);
    EXPECT_FALSE(plan(2, "/setweather").refused);
    EXPECT_EQ(plan(2, "/zone 3 10.5 20").number, 3);
    EXPECT_EQ(plan(2, "/zone 3 10.5 20").point.x, 10.5f);
    // The two figures typed after the zone do not fill x and y in turn: x is 10.5, but y is 100
    // and not the 20.
    EXPECT_EQ(plan(2, "/zone 3 10.5 20").point.y, 100.0f);
    EXPECT_TRUE(plan(2, "/zone 3").refused);
    EXPECT_EQ(plan(3, "/pos").action, AdminAction::Position);
    EXPECT_EQ(plan(3, "/무비모드").action, AdminAction::MovieMode);
    EXPECT_EQ(plan(4, "/relogin").action, AdminAction::Relogin);
    // Below its level the command has no plan at all, which is the unknown case and not a refused
    // one.
    EXPECT_FALSE(PlanAdminCommand(3, SplitCommandLine("/relogin"), kOwn));
}

TEST(ChatCommandText, SplitsTheTokenTheRestAndTheArguments)
{
    const ChatCommandLine line = SplitCommandLine("/P  hello, there");
    EXPECT_EQ(line.token, "/p");
    // Only one blank after the token is dropped, so the second one stays in the rest. The
    // arguments lose blanks and commas, and no empty argument appears between them.
    EXPECT_EQ(line.rest, " hello, there");
    EXPECT_EQ(line.arguments, (std::vector<std::string_view>{"hello", "there"}));
    EXPECT_EQ(SplitCommandLine("/c").rest, "");
    EXPECT_EQ(SplitCommandLine("/c ").rest, "");
    EXPECT_EQ(ParseHexId("0x1a2B"), 0x1A2Bu);
    // The result is kept within 16 bits even when the typed number is wider.
    EXPECT_EQ(ParseHexId("0xFFFFFFFF"), 0xFFFFu);
    // The prefix goes in front of a format string and must leave its placeholders as they are.
    EXPECT_EQ(PrefixForZone(17, "%s%d"), "[M] %s%d");
    EXPECT_EQ(PrefixForZone(1, "hi"), "hi");
    EXPECT_EQ(CooldownSeconds(12000), 12);
    // Milliseconds are rounded to the nearest second with the half going up: 11500 gives 12 and
    // 11499 gives 11.
    EXPECT_EQ(CooldownSeconds(11500), 12);
    EXPECT_EQ(CooldownSeconds(11499), 11);
}
} // namespace
