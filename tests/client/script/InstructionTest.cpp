#include "client/script/compiler/Compiler.h"
#include "client/script/compiler/Generator.h"
#include "client/script/Diagnostics.h"
#include "common/base/Format.h"
#include "tests/client/script/ScriptTest.h"
#include "tests/support/Hex.h"

namespace
{
using namespace script;
using test::Hex;
using test::ToHex;

const Variable kGlobal = {"g", Type::String, 4, 12};
const Variable kDouble = {"f", Type::Float, 2, 32};
const Variable kLocal = {"l", Type::Int, 1, -4, true};
const Variable kParameter = {"p", Type::Int, 1, 8, true};
const Constant kNumber = {"0x102", Type::Int};
const Constant kText = {"hi", Type::String, 7};

class ScriptInstructions : public test::CScriptTest
{
protected:
    static constexpr uint32_t kAddress = 0x100;

    /// Fix-ups are written as their kind (d, c, or the routine's number) and their place in the instruction.
    void Check(COP&& op, std::string_view bytes, const std::string& listing, std::string_view fixups = "")
    {
        const uint32_t size = op.SetAddress(kAddress) - kAddress;
        std::vector<uint8_t> code;
        CRelocTable table;
        EXPECT_EQ(op.ToMachineCode({code, table, m_functions}), size) << listing;
        EXPECT_EQ(code.size(), size) << listing;
        EXPECT_EQ(ToHex(code), ToHex(Hex(bytes))) << listing;
        EXPECT_EQ(op.Print(), listing + '\n');

        std::string found;
        for (const uint32_t offset : table.DataFixups())
            found += Format("d@%u;", offset - kAddress);
        for (const uint32_t offset : table.ConstFixups())
            found += Format("c@%u;", offset - kAddress);
        for (const BuiltinFixup& fixup : table.BuiltinFixups())
            found += Format("%u@%u;", fixup.routine, fixup.codeOffset - kAddress);
        EXPECT_EQ(found, fixups) << listing;
    }

    FunctionAddresses m_functions;
};

TEST_F(ScriptInstructions, Moves)
{
    Check(COP_push(EBP), "55", "PUSH\t\tEBP");
    Check(COP_pop(ESI), "5E", "POP\t\tESI");
    Check(COP_mov(kGlobal, EDX), "89 15 0C000000", "MOV\t\tg, EDX", "d@2;");
    Check(COP_mov(ECX, kLocal), "8B 8D FCFFFFFF", "MOV\t\tECX, l");
    Check(COP_mov(ECX, kParameter), "8B 4D 08", "MOV\t\tECX, p");
    Check(COP_mov(EBX, kNumber), "BB 02010000", "MOV\t\tEBX, 0x102");
    Check(COP_mov(EAX, kText), "B8 07000000", "MOV\t\tEAX, hi", "c@1;");
    Check(COP_mov(kParameter, 0x3F800000), "C7 45 08 0000803F", "MOV\t\tp, 1.000000");
    Check(COP_mov(EBP, ESP), "89 E5", "MOV\t\tEBP, ESP");
    Check(COP_mov(EDX, 1), "C7 C2 01000000", "MOV\t\tEDX, 1");
    Check(COP_mov(kParameter, 29, ECX), "89 4D 7C", "MOV\t\tp[29], ECX");
    Check(COP_mov(kParameter, 30, ECX), "89 8D 80000000", "MOV\t\tp[30], ECX");
    Check(COP_mov(ECX, kGlobal, EDX), "6B D2 04 8B 8A 0C000000", "MOV\t\tECX, g[EDX]", "d@5;");
    Check(COP_mov(EBX, kLocal, ECX), "6B C9 04 03 CD 8B 99 FCFFFFFF", "MOV\t\tEBX, l[ECX]");
}

TEST_F(ScriptInstructions, Arithmetic)
{
    Check(COP_add(ESP, 8), "81 C4 08000000", "ADD\t\tESP, 8");
    Check(COP_add(ECX, EDX), "03 CA", "ADD\t\tECX, EDX");
    Check(COP_sub(ESI, 1), "81 EE 01000000", "SUB\t\tESI, 1");
    Check(COP_sub(EDX, ECX), "2B D1", "SUB\t\tEDX, ECX");
    Check(COP_imul(ECX, EDX), "0F AF CA", "IMUL\t\tECX, EDX");
    Check(COP_idiv(ECX), "99 F7 F9", "IDIV\t\tECX");
    Check(COP_cmp(kGlobal, kText), "81 3D 0C000000 07000000", "CMP\t\tg, hi", "d@2;c@6;");
    Check(COP_cmp(EDX, 1), "83 FA 01", "CMP\t\tEDX, 1");
    Check(COP_cmp(ECX, EDX), "3B CA", "CMP\t\tECX, EDX");
    Check(COP_setcc(Condition::G, ECX), "B9 00000000 0F 9F C1", "SETG\t\tECX");
    Check(COP_test(65), "F6 C4 41", "TEST\t\tAH, 65");

    Check(COP_fld(kDouble), "D9 05 20000000", "FLD\t\tf", "d@2;");
    Check(COP_fadd(kParameter), "D8 45 08", "FADD\t\tp");
    Check(COP_fsub(kParameter), "D8 65 08", "FSUB\t\tp");
    Check(COP_fmul(kParameter), "D8 4D 08", "FMUL\t\tp");
    Check(COP_fdiv(kParameter), "D8 75 08", "FDIV\t\tp");
    Check(COP_fcomp(kParameter), "D8 5D 08", "FCOMP\t\tp");
    Check(COP_fstp(kLocal), "D9 9D FCFFFFFF", "FSTP\t\tl");
    Check(COP_fstp(kDouble, true), "DD 1D 20000000", "FSTP\t\tf", "d@2;");
    Check(COP_fnstsw(), "DF E0", "FNSTSW\t\tAX");
}

TEST_F(ScriptInstructions, JumpsAndCalls)
{
    COP_jmpmark mark;
    mark.SetAddress(kAddress + 10);
    Check(COP_jmp(&mark), "E9 05000000", "JMP\t\t10A");
    Check(COP_jcc(Condition::G, &mark), "0F 8F 04000000", "JG\t\t10A");
    Check(COP_jcc(Condition::GE, &mark), "0F 8D 04000000", "JGE\t\t10A");
    Check(COP_jcc(Condition::L, &mark), "0F 8C 04000000", "JL\t\t10A");
    Check(COP_jcc(Condition::LE, &mark), "0F 8E 04000000", "JLE\t\t10A");
    Check(COP_jcc(Condition::E, &mark), "0F 84 04000000", "JE\t\t10A");
    Check(COP_jcc(Condition::NE, &mark), "0F 85 04000000", "JNE\t\t10A");
    Check(COP_jmpmark(), "", "JMPMARK\t\t");
    Check(COP_nop(), "90", "NOP");
    Check(COP_ret(), "C3", "RET");
    Check(COP_int3(), "CC", "INT\t\t3");

    const Function function = {"F", {0x20000042}};
    EXPECT_THROW(Check(COP_call(function, 3), "", ""), CFatalError);
    EXPECT_THAT(m_messages, testing::ElementsAre(testing::AllOf(testing::StartsWith("Warning (line 3) : "),
                                                                testing::EndsWith(" : int F( int, string )"))));
    m_functions[&function] = kAddress;
    Check(COP_call(function, 3), "E8 FBFFFFFF", "CALL\t\tF");
}

TEST_F(ScriptInstructions, RoutineCalls)
{
    Check(COP_itoa(ECX, kGlobal), "6A 0A FF 35 0C000000 51 B9 00*4 FF D1 83 C4 0C", "ITOA\t\tECX, g", "d@4;0@10;");
    Check(COP_ftoa(EBX, kDouble, kGlobal), "FF 35 0C000000 6A 08 FF 35 24000000 FF 35 20000000 BB 00*4 FF D3 83 C4 10",
          "FTOA\t\tf, g", "d@2;d@10;d@16;1@21;");
    Check(COP_malloc(EAX), "50 B8 00*4 FF D0 83 C4 04 50 56 50 BE 00*4 FF D6 83 C4 04 5E 58", "MALLOC\t\tEAX",
          "2@2;7@15;");
    Check(COP_free(kParameter), "FF 75 08 B9 00*4 FF D1 83 C4 04 FF 75 08 B9 00*4 FF D1 83 C4 04", "FREE\t\tp",
          "3@4;8@17;");
    Check(COP_strcpy(EBX, ECX), "51 53 BB 00*4 FF D3 83 C4 08", "STRCPY\t\tEBX, ECX", "4@3;");
    Check(COP_strcpy(EAX, kGlobal), "FF 35 0C000000 50 B8 00*4 FF D0 83 C4 08", "STRCPY\t\tEAX, g", "d@2;4@8;");
    Check(COP_strcmp(ECX, EDX), "52 51 B9 00*4 FF D1 83 C4 08", "STRCMP\t\tECX, EDX", "5@3;");
    Check(COP_strlen(ECX), "51 B8 00*4 FF D0 83 C4 04", "STRLEN\t\tECX", "6@2;");
    Check(COP_strlen(kLocal), "FF B5 FCFFFFFF B8 00*4 FF D0 83 C4 04", "STRLEN\t\tl", "6@7;");
}

TEST_F(ScriptInstructions, AScriptIsLaidOutAsTopLevelCodeThenFunctions)
{
    const auto image = Compile(R"(int a; int b[3]; void N(string); N("ab"); "c"; "ab";
                                  int F(int x, int) { int l; int m[2]; m = x; })");
    ASSERT_TRUE(image);
    EXPECT_EQ(ToHex(image->code), ToHex(Hex("90 90 90 55 89 E5 B9 00*4 51 E8 0D000000 81 C4 04000000 89 EC 5D C3 CC*3"
                                            " 55 89 E5 90*8 89 EC 5D C3"
                                            " 55 89 E5 81 EC 0C000000 8B 4D 0C 89 8D F4FFFFFF 89 EC 5D C3")));
    EXPECT_EQ(image->constants, Hex("'ab' 00 'c' 00"));
    EXPECT_EQ(image->dataSize, 16u + 28u);
    EXPECT_THAT(image->hidden, testing::FieldsAre(20u, 32u, 36u, 40u));
}
} // namespace
