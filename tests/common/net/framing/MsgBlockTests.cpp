/*
 * Checks the storage beneath the network code: a byte buffer with a fixed capacity, queues that
 * pass blocks on in order, and the pool that keeps freed blocks for reuse. Blocks carry a number
 * as their identifier, so draining a queue shows its order at a glance. The pool is one object
 * shared by the whole process, so its tests can't assume that it starts empty.
 */
#include "common/net/framing/LockedMsgBlockQueue.h"
#include "common/net/framing/MsgBlockPool.h"
#include "tests/support/Hex.h"

#include <gmock/gmock.h>

namespace
{
using testing::ElementsAre;

MsgBlockPtr Numbered(uint32_t number)
{
    return NewMessage(MsgType::Packet, number);
}

std::vector<uint32_t> Drain(CMsgBlockQueue& queue)
{
    std::vector<uint32_t> numbers;
    while (const MsgBlockPtr block = queue.Pop())
        numbers.push_back(block->identifier);
    return numbers;
}

TEST(ByteBuffer, RefusesWhatDoesNotFitAndCompactingMakesRoom)
{
    CByteBuffer buffer(7);
    EXPECT_TRUE(buffer.AppendU32(0x04030201));
    // 4 + 4 exceeds 7. The refused value must leave nothing behind, so the two bytes that follow
    // still fit.
    EXPECT_FALSE(buffer.AppendU32(0xFFFFFFFF));
    EXPECT_TRUE(buffer.Append(test::Hex("05 06")));

    EXPECT_EQ(buffer.TakeU32(), 0x04030201u);
    // Two bytes are too few for a number, so the answer is 0 and they stay unread.
    EXPECT_EQ(buffer.TakeU32(), 0u);

    buffer.Compact();
    // Compacting leaves 2 bytes in use and 5 free; this takes 4 of them.
    EXPECT_TRUE(buffer.AppendU32(0x0A090807));
    EXPECT_EQ(test::ToHex(buffer.Unread()), "05 06 07 08 09 0A");
    EXPECT_EQ(buffer.FreeSpace().size(), 1u);
}

TEST(MsgBlockQueue, KeepsOrderThroughPartialAndWholeMoves)
{
    CLockedMsgBlockQueue shared;
    shared.Push(Numbered(2), QueueEnd::Front);
    // A null block is dropped, so it neither counts nor ends a drain early.
    shared.Push(nullptr);
    shared.Push(Numbered(3));
    shared.Push(Numbered(1), QueueEnd::Front);

    CMsgBlockQueue local;
    local.Push(Numbered(4));
    local.Push(Numbered(5));
    shared.PushAll(local);
    shared.Push(Numbered(6));

    shared.Take(local, 3);
    EXPECT_THAT(Drain(local), ElementsAre(1, 2, 3));

    local.Push(Numbered(0));
    shared.Take(local);
    // Taking from an empty queue must leave the local blocks as they are.
    shared.Take(local);
    local.Push(Numbered(7));
    EXPECT_EQ(local.Count(), 5u);
    EXPECT_THAT(Drain(local), ElementsAre(0, 4, 5, 6, 7));
}

TEST(MsgBlockPool, KeepsFiftyFreeBlocks)
{
    CMsgBlockPool& pool = CMsgBlockPool::GetInstance();
    CMsgBlockQueue taken;
    // Holding 120 blocks at once uses up whatever earlier tests left in the pool.
    for (uint32_t number = 0; number < 120; ++number)
        taken.Push(Numbered(number));
    ASSERT_EQ(pool.FreeCount(), 0u);

    for (size_t freed = 1; freed <= 51; ++freed)
    {
        taken.Pop();
        EXPECT_EQ(pool.FreeCount(), std::min<size_t>(freed, 50));
    }

    const MsgBlockPtr reused = pool.Alloc(1);
    EXPECT_EQ(pool.FreeCount(), 49u);
    pool.FreeQueue(taken);
    EXPECT_TRUE(taken.IsEmpty());
    EXPECT_EQ(pool.FreeCount(), 50u);
}

TEST(MsgBlockPool, ReusedBlockIsEmptyAndAsLargeAsAskedFor)
{
    CMsgBlockPool& pool = CMsgBlockPool::GetInstance();
    // Capacities go down as well as up, so a block whose storage was once larger must still refuse
    // what goes beyond the new size.
    for (const size_t capacity : {16383, 16, 100, 20000})
    {
        const MsgBlockPtr block = pool.Alloc(capacity);
        EXPECT_EQ(block->Capacity(), capacity);
        EXPECT_TRUE(block->Append(Bytes(capacity)));
        EXPECT_FALSE(block->Append(Bytes(1)));
    }
}
} // namespace
