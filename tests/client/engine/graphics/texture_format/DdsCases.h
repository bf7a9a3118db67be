/*
 * Describes small DDS files as hex text together with the colours they must decode to, and builds
 * the file bytes from that. A case gives the pixel format and the texels. MakeDds puts the rest of
 * the header around them and lets a test replace the size and the level count.
 */
#pragma once

#include "common/base/Format.h"
#include "tests/support/Hex.h"

/// A 4 x 4 picture whose left half is one colour and whose right half is another.
struct DdsCase
{
    const char* name;
    const char* pixelFormat; ///< Flags, four-character code, bit count and the four masks.
    const char* texels;
    // 4 where texels holds one uncompressed row, 1 where it holds a whole compressed 4 x 4 block.
    int repeat;
    uint32_t left;
    uint32_t right;
};

constexpr DdsCase kArgbCase = {
    "A8R8G8B8", "41000000 00*4 20000000 00*12 000000FF", "0000FF80 0000FF80 FF0000FF FF0000FF", 4, 0x80FF0000,
    0xFF0000FF};
constexpr DdsCase kLuminanceCase = {
    "A8L8", "01000200 00*4 10000000 FF000000 00*8 00FF0000", "40FF 40FF C020 C020", 4, 0xFF404040, 0x20C0C0C0};

// Numbers are little-endian, so 00F8 in R5G6B5 is 0xF800, pure red. In the DXT1 case the byte A0
// selects the indices 0, 0, 2, 2 from left to right, so the right half is two thirds red and one
// third blue: 0xFFAA0055.
constexpr DdsCase kBasicDdsCases[] = {
    kArgbCase,
    {"R8G8B8", "40000000 00*4 18000000 00*16", "302010 302010 00FF00 00FF00", 4, 0xFF102030, 0xFF00FF00},
    {"R5G6B5", "40000000 00*4 10000000 00*4 E0070000 00*8", "00F8 00F8 E007 E007", 4, 0xFFFF0000, 0xFF00FF00},
    {"A1R5G5B5", "41000000 00*4 10000000 00*12 00800000", "007C 007C 1F80 1F80", 4, 0x00FF0000, 0xFF0000FF},
    {"A4R4G4B4", "41000000 00*4 10000000 00*12 00F00000", "2183 2183 F0F0 F0F0", 4, 0x88332211, 0xFF00FF00},
    {"DXT1", "04000000 'DXT1' 00*20", "00F8 1F00 A0*4", 1, 0xFFFF0000, 0xFFAA0055},
    {"DXT1Holes", "04000000 'DXT1' 00*20", "1F00 00F8 FA*4", 1, 0xFF7F007F, 0x00000000},
    {"DXT2", "04000000 'DXT2' 00*20", "88FF88FF88FF88FF 00F8 1F00 F5*4", 1, 0x880000FF, 0xFF5500AA},
    {"DXT3WithRgbFlags", "41000000 'DXT3' 00*20", "88FF88FF88FF88FF 00F8 1F00 F5*4", 1, 0x880000FF, 0xFF5500AA},
    {"DXT4", "04000000 'DXT4' 00*20", "00 50 D22FFD D22FFD 00F8 1F00 50*4", 1, 0x10FF0000, 0xFF0000FF},
    {"DXT5", "04000000 'DXT5' 00*20", "E0 00 800448 800448 00F8 1F00 50*4", 1, 0xE0FF0000, 0xC00000FF},
};

/// `size` is height and width; the magic is deliberately wrong.
inline Bytes MakeDds(const DdsCase& c, std::string_view size = "04000000 04000000", std::string_view levels = "00*4")
{
    // The pieces make 128 header bytes, with the level count at 28 and the pixel format at 80.
    std::string text = Format("'JUNK' 00*8 %s 00*8 %s 00*48 %s 00*20", size, levels, c.pixelFormat);
    for (int i = 0; i < c.repeat; ++i)
        text += Format(" %s", c.texels);
    return test::Hex(text);
}
