/*
 * Assembles the character vertex and pixel shaders, showing the assembler's error on failure, and
 * has CCharacterShaders create them on the test device.
 */
#include "client/engine/character/render/CharacterShaders.h"
#include "tests/support/graphics/TestDevice.h"

#include <gmock/gmock.h>

using CharacterShaders = test::GraphicsTest;

TEST_F(CharacterShaders, AssembleAndAreAcceptedByTheDevice)
{
    std::string error;
    EXPECT_TRUE(AssembleShader(kCharacterVertexShader, &error)) << error;
    EXPECT_TRUE(AssembleShader(kCharacterPixelShader, &error)) << error;

    CCharacterShaders shaders;
    EXPECT_TRUE(shaders.Create(Device()));
    EXPECT_TRUE(shaders);
}
