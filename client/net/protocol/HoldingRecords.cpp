/*
 * Decodes two small records shared by castle and camp replies, advancing the caller's reader past
 * each.
 */
#include "client/net/protocol/HoldingRecords.h"

#include "client/net/protocol/ReplyReader.h"

HoldingRights ReadHoldingRights(CReplyReader& in)
{
    return in.Array<uint8_t, kHoldingRightCount>();
}

MineralRecord ReadMineralRecord(CReplyReader& in)
{
    return {.prototypeId = in.U16(), .count = in.U16()};
}
