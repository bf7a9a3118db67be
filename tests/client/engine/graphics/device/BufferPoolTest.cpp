/*
 * Checks a device's buffer pool from outside: by the size of the buffers it hands out, by its
 * count of idle stock, and by how many buffers the device has to create for a request. CreatedFor
 * gives that last number, where 0 means that idle buffers covered everything. Whatever one call
 * hands back stays in the pool for the next, so the order of the calls within a test is part of
 * what it checks.
 */
#include "client/engine/graphics/device/Draw.h"
#include "tests/support/graphics/TestDevice.h"

namespace
{
class BufferPools : public test::GraphicsTest
{
protected:
    /// How many buffers are created when that many of each kind are held at once.
    int64_t CreatedFor(int count, size_t size, BufferUsage usage)
    {
        // Declared outside the lambda, so the buffers go back to the pool only after the count is
        // taken. Handed back inside the loop, one buffer could serve every turn.
        std::vector<std::pair<PooledVertexBuffer, PooledIndexBuffer>> held;
        const auto take = [&] {
            for (int i = 0; i < count; ++i)
                held.emplace_back(pool.GetVertexBuffer(size, usage), pool.GetIndexBuffer(size, usage));
        };
        // Both kinds are counted together: one missing vertex buffer and one missing index buffer
        // make 2.
        return test::DeviceUseOf(take).buffers;
    }

    CBufferPool& pool = BufferPool();
};

TEST_F(BufferPools, RequestsAreRoundedUpToTheirClass)
{
    // Zero still gets the smallest class, 101 goes up to 250, and 20001, past the largest class,
    // gets exactly its own size.
    constexpr std::pair<size_t, UINT> kSizes[] = {{0, 100}, {100, 100}, {101, 250}, {20000, 20000}, {20001, 20001}};
    for (const auto& [asked, given] : kSizes)
        EXPECT_EQ(DescribeBuffer(pool.GetVertexBuffer(asked).get()).Size, given);

    const auto dynamic = DescribeBuffer(pool.GetIndexBuffer(1, BufferUsage::Dynamic).get());
    EXPECT_EQ(dynamic.Usage, 0x208u);
    EXPECT_EQ(dynamic.Pool, D3DPOOL_DEFAULT);
    EXPECT_EQ(DescribeBuffer(pool.GetIndexBuffer(1).get()).Pool, D3DPOOL_MANAGED);
}

TEST_F(BufferPools, PrewarmStocksEveryClassExactly)
{
    pool.Prewarm();
    for (const size_t size : {100, 250, 500, 1000, 3000, 7000, 10000, 20000})
    {
        SCOPED_TRACE(size);
        // The smaller count runs first, since it leaves the stock as it was. Asking for 16 creates
        // one more of each kind, which would then stay in the pool and hide a stock of the wrong
        // size.
        EXPECT_EQ(CreatedFor(15, size, BufferUsage::Static), 0);
        EXPECT_EQ(CreatedFor(16, size, BufferUsage::Static), 2);
        EXPECT_EQ(CreatedFor(65, size, BufferUsage::Dynamic), 0);
        EXPECT_EQ(CreatedFor(66, size, BufferUsage::Dynamic), 2);
    }

    // Above the classes, the first idle buffer that is large enough is taken, not the closest:
    // 30000 gets 150000 although 50000 is idle too. By the fourth request only buffers too small
    // for 60000 are left, so a new one of exactly that size is made.
    constexpr std::pair<size_t, UINT> kFirstFits[] = {
        {30000, 150000}, {120000, 150000}, {30000, 100000}, {60000, 60000}, {30000, 50000}};
    // Keeps each buffer out of the pool, so the next request has to find another one.
    std::vector<PooledVertexBuffer> held;
    for (const auto& [asked, given] : kFirstFits)
        EXPECT_EQ(DescribeBuffer(held.emplace_back(pool.GetVertexBuffer(asked, BufferUsage::Dynamic)).get()).Size,
                  given);
}

TEST_F(BufferPools, OnlyTheSizeClassesAreLimitedToAHundred)
{
    for (const size_t size : {1000, 20001})
        CreatedFor(101, size, BufferUsage::Static);
    // Of the 101 handed back for each kind, the class kept 100, so one vertex and one index buffer
    // are created anew. Size 20001 has no class and kept them all.
    EXPECT_EQ(CreatedFor(101, 1000, BufferUsage::Static), 2);
    EXPECT_EQ(CreatedFor(101, 20001, BufferUsage::Static), 0);

    pool.ReleaseAll();
    EXPECT_EQ(CreatedFor(1, 1000, BufferUsage::Static), 2);
}

TEST_F(BufferPools, TheIdleStockCountsWhatTheClassesKeep)
{
    CreatedFor(3, 1000, BufferUsage::Static);
    CreatedFor(2, 200, BufferUsage::Dynamic);
    CreatedFor(2, 20001, BufferUsage::Static);
    CBufferPool::IdleStock stock = pool.GetIdleInClasses();
    EXPECT_EQ(stock.buffers, 10u);
    // The bytes follow the class and not the request: 200 counts as 250, which gives 6000 + 1000 =
    // 7000. The four buffers of 20001 are left out of both numbers.
    EXPECT_EQ(stock.bytes, 3u * 2 * 1000 + 2u * 2 * 250);

    // Taken out again, a buffer is no longer idle; a full class keeps its hundred of each kind.
    const PooledIndexBuffer held = pool.GetIndexBuffer(1000);
    EXPECT_EQ(pool.GetIdleInClasses().buffers, 9u);
    CreatedFor(101, 100, BufferUsage::Static);
    EXPECT_EQ(pool.GetIdleInClasses().buffers, 9u + 200);

    // One index buffer is still held here, so the zeros below speak of idle buffers only.
    pool.ReleaseAll();
    stock = pool.GetIdleInClasses();
    EXPECT_EQ(stock.buffers, 0u);
    EXPECT_EQ(stock.bytes, 0u);
}

TEST_F(BufferPools, AFilledBufferDrawsAndRefusesTooMuch)
{
    const PooledVertexBuffer vertices = pool.GetFilledVertexBuffer(MakeScreenQuad({10, 10, 30, 20}, 0xFF00FF00));
    const PooledIndexBuffer indices = pool.GetFilledIndexBuffer(std::vector<uint16_t>{0, 1, 2, 2, 1, 3});
    const Image frame = RenderFrame([&] {
        SetVertexSource<ScreenVertex>(Device(), vertices.get());
        Device()->SetIndices(indices.get(), 0);
        Device()->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 4, 0, 2);
    });
    // The rectangle is given by its corners: (30 - 10) * (20 - 10) = 200 pixels.
    EXPECT_EQ(test::CountPixels(frame, 0x00FF00), 200u);
    // Six indices take 12 bytes, which rounds up to a buffer of 100; 51 indices need 102 and do
    // not fit.
    EXPECT_FALSE(FillBuffer(indices.get(), std::vector<uint16_t>(51)));
}

TEST(BufferLifetime, ABufferOfAClosedDeviceIsNotPooledAgain)
{
    // The buffer holds its device past the first test device's end; letting it go below closes that device.
    PooledVertexBuffer survivor = test::CTestDevice({.outlivedOnPurpose = true}).BufferPool().GetVertexBuffer(1);
    test::CTestDevice device;
    survivor.reset();
    // Both requests fall into the same class, so a survivor taken into the new pool would be
    // handed out here and the count would be 0.
    EXPECT_EQ(test::DeviceUseOf([&] { device.BufferPool().GetVertexBuffer(1); }).buffers, 1);
}
} // namespace
