#include "client/engine/graphics/resource/ThreadQueue.h"

#include "common/platform/SystemBox.h"
#include "common/platform/Win32.h"

void ReportQueueFull()
{
    ShowSystemBox("Queue Full", "ThreadQueue", MB_OK);
}
