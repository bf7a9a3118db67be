#pragma once

// The numbers of the message boxes' texts and controls.

namespace MessageBoxText
{
enum Number
{
    kOk = 125,
    kCancel = 126,
    kYes = 249,
    kNo = 250,
};
} // namespace MessageBoxText

namespace MessageBoxControl
{
enum Id
{
    kClose = 1,
    kOk = 2,
    kCancel = 3,
    kFirstFree = 4,
    kSecondFree = 5,
    kPrevious = 6,
    kNext = 7,
    kNumberField = 8,
    kTextField = 9,
};
} // namespace MessageBoxControl
