/*
 * Gives window tests a log in place of the game link, and helpers that build packets and read or
 * answer the front message box. AnswerBox writes straight through the pointers that a question
 * holds, while PressBox goes through the input and the box manager's update as a key press would.
 */
#include "tests/support/worldwindow/WorldWindowTest.h"

#include "client/gui/msgbox/MessageBox.h"
#include "client/gui/msgbox/MessageBoxMgr.h"
#include "client/gui/widgets/GUIEdit.h"
#include "tests/support/graphics/InputFrames.h"

#include <utility>

namespace test
{
bool CRequestLog::SendRequest(const OutgoingRequest& request)
{
    // Recorded whatever the answer, so a request refused through `accepts` is in the log too.
    sent.push_back({static_cast<int>(request.command), Bytes(request.body.begin(), request.body.end())});
    return accepts;
}

std::vector<CRequestLog::Sent> CRequestLog::Of(int command) const
{
    std::vector<Sent> found;
    for (const Sent& request : sent)
        if (request.command == command)
            found.push_back(request);
    return found;
}

Bytes CRequestLog::Only(int command) const
{
    const std::vector<Sent> found = Of(command);
    EXPECT_EQ(found.size(), 1u) << "requests " << command;
    // EXPECT_EQ does not stop the test, so an empty result has to be handled here.
    return found.empty() ? Bytes{} : found.front().body;
}

std::string Squeezed(std::string_view text)
{
    std::string squeezed(text);
    std::erase_if(squeezed, [](char c) { return c == ' ' || c == '\\'; });
    return squeezed;
}

Bytes WorldWindowBoxes::Packet(uint8_t command, const std::string& body, uint16_t error)
{
    Bytes packet = Hex("FF 00 0000 00*8 " + body);
    packet[1] = command;
    packet[2] = static_cast<uint8_t>(packet.size());
    // The size is stored low byte first, with the two top bits of the second byte set: 300 bytes
    // (0x12C) give 2C C1. A size from 0x4000 on would run into those bits.
    packet[3] = static_cast<uint8_t>(packet.size() >> 8 | 0xC0);
    packet[8] = static_cast<uint8_t>(error);
    packet[9] = static_cast<uint8_t>(error >> 8);
    return packet;
}

std::string WorldWindowBoxes::BoxText()
{
    const CMessageBox* box = CMessageBoxMgr::GetInstance().GetFront();
    if (!box)
        return {};
    std::string text;
    for (const std::string& line : box->GetLines())
        text += line;
    return Squeezed(text);
}

void WorldWindowBoxes::RemoveBoxes()
{
    CMessageBoxMgr::GetInstance().RemoveAll(false);
}

void WorldWindowBoxes::AnswerBox(int32_t answer, std::optional<uint32_t> number)
{
    CMessageBox* box = CMessageBoxMgr::GetInstance().GetFront();
    ASSERT_NE(box, nullptr);
    ASSERT_NE(box->answer, nullptr);
    // Removing a question cancels it; the box lets go of what it would write first.
    int32_t* out = std::exchange(box->answer, nullptr);
    // A number is written only if the question has a place for it; otherwise it is dropped
    // silently.
    uint32_t* numberOut = std::exchange(box->numberOut, nullptr);
    if (number && numberOut)
        *numberOut = *number;
    box->textOut = nullptr;
    RemoveBoxes();
    *out = answer;
}

void WorldWindowBoxes::PressBox(bool yes, std::optional<uint32_t> number)
{
    CMessageBox* box = CMessageBoxMgr::GetInstance().GetFront();
    ASSERT_NE(box, nullptr);
    if (number)
    {
        // A failed assertion leaves only this function, and the calling test goes on.
        ASSERT_NE(box->GetNumberField(), nullptr);
        box->GetNumberField()->SetText(std::to_string(*number));
    }
    if (!yes)
        return RemoveBoxes();
    const auto press = [](std::initializer_list<int> keys) {
        UpdateInput({0, 0}, {keys.begin(), keys.size()});
        CMessageBoxMgr::GetInstance().Update();
    };
    press({VK_RETURN});
    // A second frame without keys releases Return, so that a later press counts as a new one.
    press({});
}
} // namespace test
