/*
 * Builds login replies by hand, passes them to ParseCharLogin and checks the spawn position, login
 * flags and error code it stores.
 */
#include "client/game/handlers/WorldHandlers.h"
#include "client/game/link/GameLink.h"
#include "client/net/protocol/Reply.h"
#include "tests/client/game/handlers/WorldState.h"

namespace
{

constexpr uint8_t kCharLogin = 8;

class CharLogin : public test::WorldState
{
protected:
    /// A login reply whose only section is the position, announced with `size` bytes.
    static Bytes WithPosition(const std::string& floats, int size = 24)
    {
        // `size` changes the announced length alone; the bytes that follow stay the same. It is
        // written as one byte with a zero high byte, so it must stay below 256.
        const std::string sizes = "0000 " + test::ToHex(Bytes{static_cast<uint8_t>(size), 0}) + " 0000*8";
        return Packet(kCharLogin, "00*36 11111111 22222222 01 00 07 0102030405 " + sizes +
                                      " 00000000 00000000 00000000 " + floats + " 00*12");
    }

    CGameEventHandler link;
};

TEST_F(CharLogin, AnEntryTooCloseToTheGroundStartsHigh)
{
    struct Case
    {
        const char* position; ///< x, y, z in metres as floats.
        float height;
    };
    // The heights sent are -1.5 and 0.5 metres. They become 1000 and 250 units instead of -150 and
    // 50, while x and z are simply scaled, 1 and 2 metres to 100 and 200.
    for (const Case& c : {Case{"0000803F 0000C0BF 00000040", 1000.0f}, Case{"0000803F 0000003F 00000040", 250.0f}})
    {
        ParseCharLogin(link, WithPosition(c.position));
        EXPECT_EQ(network.lastError, 0);
        EXPECT_EQ(game.own.spawnPosition, (CVector3{100.0f, c.height, 200.0f})) << c.position;
    }
    EXPECT_EQ(game.own.loginFlags, (std::array<uint8_t, 5>{1, 2, 3, 4, 5}));
    EXPECT_EQ(game.own.renameState, 7);
}

TEST_F(CharLogin, ASectionAnnouncedSmallerThanItsRecordRefusesTheReply)
{
    // The position bytes are all present, so the refusal comes from the announced 12, and the
    // spawn position keeps its initial zero.
    ParseCharLogin(link, WithPosition("0000803F 0000003F 00000040", 12));
    EXPECT_EQ(network.lastError, kMalformedReply);
    EXPECT_EQ(game.own.spawnPosition, CVector3{});
}

} // namespace
