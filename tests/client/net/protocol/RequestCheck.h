#pragma once

#include "client/net/protocol/RequestSink.h"
#include "tests/support/Hex.h"

#include <gtest/gtest.h>

namespace test
{

/// A link that keeps the last request that it was given.
class CRecordingSink : public CRequestSink
{
public:
    bool SendRequest(const OutgoingRequest& request) override
    {
        ++count;
        command = static_cast<int>(request.command);
        headerValue = request.firstValue | static_cast<uint32_t>(request.secondValue) << 16;
        body.assign(request.body.begin(), request.body.end());
        return accepts;
    }

    bool accepts = true;
    int count = 0;
    int command = 0;
    uint32_t headerValue = 0;
    Bytes body;
};

class CRequestTest : public testing::Test
{
protected:
    /// `length` counts the header; `body` is in the notation of Hex().
    void ExpectSent(bool result, int command, size_t length, std::string_view body, uint32_t headerValue = 0)
    {
        SCOPED_TRACE(testing::Message() << "request " << command);
        EXPECT_TRUE(result);
        EXPECT_EQ(link.count, 1);
        EXPECT_EQ(link.command, command);
        EXPECT_EQ(link.headerValue, headerValue);
        EXPECT_EQ(12 + link.body.size(), length);
        EXPECT_EQ(ToHex(link.body), ToHex(Hex(body)));
        link = {};
    }

    CRecordingSink link;
};

} // namespace test
