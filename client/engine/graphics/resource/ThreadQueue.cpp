/*
 * Shows the box for a ThreadQueue that reports refused items.
 */
#include "client/engine/graphics/resource/ThreadQueue.h"

#include "common/platform/SystemBox.h"

void ReportQueueFull()
{
    ShowSystemBox("Queue Full", "ThreadQueue");
}
