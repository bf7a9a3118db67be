#pragma once

// The part of the x86 instruction set of which compiled scripts are made.

#include <cstdint>

namespace script
{

enum Register : uint8_t
{
    EAX,
    ECX,
    EDX,
    EBX,
    ESP,
    EBP,
    ESI,
    EDI,
    /// As the target of an expression: its value is not wanted.
    NONE,
};

/// The low four bits of the Jcc and SETcc opcodes.
enum class Condition : uint8_t
{
    E = 0x4,
    NE = 0x5,
    L = 0xC,
    GE = 0xD,
    LE = 0xE,
    G = 0xF,
};

/// The register field of the ModRM byte after kFloatArithmetic.
enum class FloatOperation : uint8_t
{
    Add = 0,
    Multiply = 1,
    CompareAndPop = 3,
    Subtract = 4,
    Divide = 6,
};

// Bits of AH after a float comparison and FNSTSW. Both are set when the operands are unordered.
inline constexpr uint8_t kFloatBelow = 0x01;
inline constexpr uint8_t kFloatEqual = 0x40;

namespace opcode
{
inline constexpr uint8_t kAdd = 0x03;
inline constexpr uint8_t kTwoByte = 0x0F;
inline constexpr uint8_t kSub = 0x2B;
inline constexpr uint8_t kCmp = 0x3B;
inline constexpr uint8_t kPush = 0x50; // + register
inline constexpr uint8_t kPop = 0x58;  // + register
inline constexpr uint8_t kPushByte = 0x6A;
inline constexpr uint8_t kImulByte = 0x6B;
inline constexpr uint8_t kArithmeticWord = 0x81;
inline constexpr uint8_t kArithmeticByte = 0x83;
inline constexpr uint8_t kStore = 0x89;
inline constexpr uint8_t kLoad = 0x8B;
inline constexpr uint8_t kNop = 0x90;
inline constexpr uint8_t kCdq = 0x99;
inline constexpr uint8_t kLoadWord = 0xB8; // + register
inline constexpr uint8_t kRet = 0xC3;
inline constexpr uint8_t kStoreWord = 0xC7;
inline constexpr uint8_t kInt3 = 0xCC;
inline constexpr uint8_t kFloatArithmetic = 0xD8;
inline constexpr uint8_t kFloatSingle = 0xD9;
inline constexpr uint8_t kFloatDouble = 0xDD;
inline constexpr uint8_t kFloatStatus = 0xDF;
inline constexpr uint8_t kCall = 0xE8;
inline constexpr uint8_t kJmp = 0xE9;
inline constexpr uint8_t kTestByte = 0xF6;
inline constexpr uint8_t kDivide = 0xF7;
inline constexpr uint8_t kIndirect = 0xFF;

// Second bytes.
inline constexpr uint8_t kJcc = 0x80;        // after kTwoByte, + condition
inline constexpr uint8_t kSetcc = 0x90;      // after kTwoByte, + condition
inline constexpr uint8_t kImul = 0xAF;       // after kTwoByte
inline constexpr uint8_t kStatusToAx = 0xE0; // after kFloatStatus
inline constexpr uint8_t kTestAh = 0xC4;     // after kTestByte
} // namespace opcode

/// The register field of the ModRM byte where it extends the opcode.
namespace digit
{
inline constexpr uint8_t kAdd = 0;
inline constexpr uint8_t kSub = 5;
inline constexpr uint8_t kCmp = 7;
inline constexpr uint8_t kMov = 0;
inline constexpr uint8_t kIdiv = 7;
inline constexpr uint8_t kCall = 2;
inline constexpr uint8_t kPush = 6;
inline constexpr uint8_t kFld = 0;
inline constexpr uint8_t kFstp = 3;
} // namespace digit

/// The top two bits of the ModRM byte.
enum class Mode : uint8_t
{
    /// With EBP as the base: an absolute address follows.
    Indirect,
    ByteOffset,
    WordOffset,
    Direct,
};

constexpr uint8_t ModRm(Mode mode, uint8_t field, Register base)
{
    return static_cast<uint8_t>(static_cast<unsigned>(mode) << 6 | static_cast<unsigned>(field) << 3 | base);
}

} // namespace script
