/*
 * Turns off output buffering, so that lines printed before a crash are not lost, then runs the
 * tests.
 */
#include "tests/support/main/Supervision.h"

#include <cstdio>
#include <gmock/gmock.h>

int main(int argc, char** argv)
{
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    std::setvbuf(stderr, nullptr, _IONBF, 0);
    testing::InitGoogleMock(&argc, argv);
#ifdef _WIN32
    test::SuperviseTests();
#endif
    return RUN_ALL_TESTS();
}
