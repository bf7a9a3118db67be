/*
 * Overfills a ThreadQueue in both WhenFull modes, then stops and drains it: the refused push must
 * leave the earlier items in order, and only Report shows a box.
 */
#include "client/engine/graphics/resource/ThreadQueue.h"

#include "tests/support/windows/ObservedBoxes.h"

#include <gmock/gmock.h>

TEST(ThreadQueue, AFullQueueRefusesAndKeepsItsItems)
{
    for (const WhenFull whenFull : {WhenFull::StaySilent, WhenFull::Report})
    {
        const test::CObservedBoxes boxes;
        int items[3];
        ThreadQueue<int> queue(2, whenFull);
        EXPECT_TRUE(queue.Push(&items[0]));
        EXPECT_TRUE(queue.Push(&items[1]));
        EXPECT_FALSE(queue.Push(&items[2]));

        // A stopped queue still delivers what it holds.
        queue.Stop();
        std::vector<int*> popped;
        // Done follows each item taken, and Pop returns false once the stopped queue is empty,
        // which ends the loop.
        for (int* item = nullptr; queue.Pop(item); queue.Done())
            popped.push_back(item);
        EXPECT_THAT(popped, testing::ElementsAre(&items[0], &items[1]));

        ASSERT_EQ(boxes.Boxes().size(), whenFull == WhenFull::Report ? 1u : 0u);
        for (const SystemBox& box : boxes.Boxes())
        {
            EXPECT_EQ(box.text, "Queue Full");
            EXPECT_EQ(box.caption, "ThreadQueue");
        }
    }
}
