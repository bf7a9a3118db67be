// The 32-bit build runs these scripts on the processor and the others interpret them, against the same expectations.

#include "tests/client/script/ScriptTest.h"

namespace
{
using testing::ElementsAre;
using testing::IsEmpty;

class ScriptLanguage : public test::CScriptTest
{
protected:
    struct Case
    {
        std::string source;
        std::string output;
    };

    // Run clears the messages and takes the output away, so a case sees nothing of the one before
    // it. A failed expectation doesn't stop the loop, and the streamed source names the case.
    void Check(std::initializer_list<Case> cases)
    {
        for (const Case& one : cases)
        {
            EXPECT_EQ(Run(one.source), one.output) << one.source;
            EXPECT_THAT(m_messages, IsEmpty()) << one.source;
        }
    }
};

TEST_F(ScriptLanguage, ReadsLiteralsAndComments)
{
    // A leading 0 means octal, so 010 is 8 and 09 gives 0. Literals beyond the int range wrap:
    // 0XffFFffFF is -1. The \n in a string stays two characters, a CR LF inside a string becomes
    // one LF, and a comment left open runs to the end of the source.
    Check({
        {"Out(010); Out(09); Out(0x1F); Out(0XffFFffFF); Out(2147483648);", "8 0 31 -1 -2147483648"},
        {R"(Out(1); Out("1"); Out(0.1); Out(true);)", "1 '1' 0.100000001f T"},
        {R"(Out("a//b\n"); /* Out(1); **/ Out(2); // Out(3);)", R"('a//b\n' 2)"},
        {"Out(\"a\r\nb\");\r\nOut(\"\xB0\xA1\"); /* never closed", "'a\nb' '\xB0\xA1'"},
        {"int TRUE = 1, While = 2, iffy = 3; Out(TRUE + While + iffy);", "6"},
    });
}

TEST_F(ScriptLanguage, ComputesWithInts)
{
    // Division truncates toward zero: -7 / 2 is -3 and -7 % 2 is -1. Products wrap at 32 bits:
    // 65536 * 65537 is 2^32 + 65536, which leaves 65536. The left operand's side effect comes
    // first: with a at 5, 10 * a++ + a is 50 + 6.
    Check({
        {"Out(1 + 2 * 3); Out(10 - 3 - 2); Out((1 + 2) * (3 + 4)); Out(100 / (2 + 3) / 2);", "7 5 21 10"},
        {"Out(7 % (0 - 2)); Out((0 - 7) % 2); Out((0 - 7) / 2); Out(7 / (0 - 1));", "1 -1 -3 -7"},
        {"Out(0x7FFFFFFF + 1); Out(65536 * 65537);", "-2147483648 65536"},
        {"int a, b; a = b = 3; Out(a + b);", "6"},
        {"int a = 7; Out(a += 3); Out(a -= 1); Out(a *= 4); Out(a /= 5); Out(a %= 4); Out(a);", "10 9 36 7 3 3"},
        {"int a = 5; Out(a++); Out(++a); Out(a--); Out(--a); Out(10 * a++ + a);", "5 7 7 5 56"},
        {"int m = 0 - 1; Out(m < 1); Out(m > 1); Out(1 <= 1); Out(1 >= 2); Out(m == m); Out(m != m);", "T F T F T F"},
        {"Out(0x80000000 < 1); Out(2 > 1 == 3 >= 3);", "T T"},
    });
}

TEST_F(ScriptLanguage, ComputesWithFloats)
{
    // Each sum is rounded to single precision: at 2^24 an added 1 is lost, where wider
    // intermediates would reach 16777218. Equality goes as the bit patterns do, so -0.0 differs
    // from 0.0 and a NaN equals itself.
    Check({
        {"Out(1.5 + 2.0 * 4.0); Out(1.0 - 3.5); Out(1.0 / (1.0 + 2.0));", "9.5f -2.5f 0.333333343f"},
        {"Out(16777216.0 + 1.0 + 1.0);", "16777216f"},
        {"float f = 3.0; Out(f += 1.5); Out(f -= 0.5); Out(f *= 2.0); Out(f /= 16.0);", "4.5f 4f 8f 0.5f"},
        {"float f = 1.5; string s = f; Out(f++); Out(++f); Out(f--); Out(--f);", "1.5f 3.5f 3.5f 1.5f"},
        {"for (float f = 1.0; f < 3.5; f++) { Out(f < 2.0); Out(f > 2.0); Out(f <= 2.0); Out(f >= 2.0); }",
         "T F T F F F T T F T F T"},
        {"float zero = 0.0 * (0.0 - 1.0); Out(zero == 0.0); Out(zero >= 0.0);", "F T"},
        {"float n = 0.0 / 0.0; Out(n == n); Out(n < 1.0); Out(n > 1.0);", "T T F"},
    });
}

TEST_F(ScriptLanguage, LogicStopsAtTheOperandThatDecides)
{
    // See prints its argument, so the output shows which operands ran: See(true) || See(false)
    // prints one T for the call and one for the result.
    const std::string see = "bool See(bool b) { Out(b); return b; } ";
    Check({
        {see + "Out(See(true) || See(false)); Out(See(false) || See(false));", "T T F F F"},
        {see + "Out(See(false) && See(true)); Out(See(true) && See(true));", "F F T T T"},
        {see + "See(false) || See(true); Out(!true || !false && true);", "F T T"},
    });
}

TEST_F(ScriptLanguage, FollowsControlFlow)
{
    // An else joins the nearest if, a loop variable outlives its loop, and of two equal case
    // labels the first wins. In the third case each round of the inner loop leaves i two higher,
    // so the outer loop ends at 6. A break outside a loop does nothing, even in a function
    // declared inside one.
    Check({
        {"if (1) if (0) Out(1); else Out(2); if (0) if (1) Out(3); else Out(4);", "2"},
        {"for (int i = 0; i < 9; i++) { if (i == 1) continue; if (i == 4) break; Out(i); } Out(i);", "0 2 3 4"},
        {"int i, j; for (;;) { for (j = 0; ; j++, i++) if (j == 2) break; if (i > 4) break; } Out(i);", "6"},
        {"for (int i = 0; i < 4; i++) switch (i) { case 1: Out(1); case 2: Out(2); break; case 1: Out(8);"
         "default: Out(9); }",
         "9 1 2 2 9"},
        {"int i; while (i < 3) { switch (i++) { case 0: continue; case 1: break; } Out(i); }", "2 3"},
        {"switch (1) { case 1: switch (2) { case 2: Out(1); break; } Out(2); break; case 2: Out(3); }", "1 2"},
        {"break; continue; Out(1); return; Out(2);", "1"},
        {"for (int i = 0; i < 2; i++) { void F() { break; Out(7); } F(); }", "7 7"},
    });
}

TEST_F(ScriptLanguage, CallsFunctions)
{
    // Calling a declared function that has neither a body nor a native does nothing.
    Check({
        {"int Sub(int a, int b) { return a - b; } Out(Sub(9, 2) * 10 + Sub(Sub(5, 1), 1));", "73"},
        {"void A(int a, int) { Out(a); } void B(int, int b) { Out(b); } A(1, 2); B(3, 4);", "1 4"},
        {"int x = 1; void F(int x) { Out(x); int x = 3; Out(x); } void G() { x++; } F(2); G(); Out(x);", "2 3 2"},
        {"float F(float f) { return f * 2.0; } int F(int i) { return i + 1; } Out(F(1.5)); Out(F(1));", "3f 2"},
        {"void Unbound(int, string); Unbound(1, \"a\"); void V(void) { Out(1); } V();", "1"},
    });
}

TEST_F(ScriptLanguage, ReadsArrays)
{
    // Missing initialisers give 0, and surplus ones are not even evaluated: n ends at 2 although
    // ++n stands there three times.
    Check({
        {"int a[] = {4, 5, 6}; int b[3] = {7}; Out(a[0] + a[a[0] - 2]); Out(b[0]); Out(b[2]);", "10 7 0"},
        {"int n; int a[2] = {++n, ++n, ++n}; Out(n); Out(a[1]);", "2 2"},
        {"void F(int i) { int x = 1; float a[] = {0.5, 1.5}; int y = 2; Out(a[i]); Out(x + y); } F(1);", "1.5f 3"},
        {"void F() { int big[50000] = {3}; Out(big[0]); } F();", "3"},
        {R"(string s[] = {"a", 1, 2.5, true}; Out(s[0] + s[1] + s[2] + s[3]);)", "'a12.5true'"},
    });
}

TEST_F(ScriptLanguage, BuildsStrings)
{
    Check({
        {"string s = 12; Out(s); Out(s = 2.5); Out(s = false); Out(s = 0x80000000);",
         "'12' '2.5' 'false' '-2147483648'"},
        {R"(Out("a" + 1 + 2); Out(1 + 2 + "a"); Out("<" + (1 < 2) + 0.25);)", "'a12' '3a' '<true0.25'"},
        {R"(string s = "a"; s += 1; s += s; Out(s += "b" + 2);)", "'a1a1b2'"},
        {R"(string a = "xy", b = "x"; Out(a == b + "y"); Out(a != b); Out(a == b);)", "T T F"},
        {R"(string Tag(int n) { return "#" + n; } Out(Tag(1) + Tag(22) + Tag(333));)", "'#1#22#333'"},
    });
}

TEST_F(ScriptLanguage, NeverReadsTextThatWasFreedOrOverwritten)
{
    // A parameter acts as a copy: p keeps "old" after g changes. In the last case s + (s = "bb")
    // reads its left side first and gives abb, whereas s += (s = "ccc") reads s after the
    // assignment and gives cccccc.
    Check({
        {R"(string s = "abc"; s = s; Out(s);)", "'abc'"},
        {R"(void F(string p) { p = "new"; p += 1; Out(p); } string s = "old"; F(s); F("lit"); Out(s + "lit");)",
         "'new1' 'new1' 'oldlit'"},
        {R"(string g = "old"; void F(string p) { g = "new"; Out(p); } F(g);)", "'old'"},
        {R"(string s; Out(s); Out(s == ""); Out(s + "a"); s += "b"; Out(s);)", "'' T 'a' 'b'"},
        {R"(Out(1 + ("a" + 2));)", "'1a2'"},
        {R"(string s = "a"; Out(s + (s = "bb")); s = "a"; s += (s = "ccc"); Out(s);)", "'abb' 'cccccc'"},
    });
}

TEST_F(ScriptLanguage, StopsAtAFault)
{
    const Case cases[] = {
        {"int z; Out(1 / z);", "division by zero"},
        {"int a = 1; a %= 0;", "division by zero"},
        {"Out(0x80000000 / 0xFFFFFFFF);", "division overflow"},
        {"int a[2]; Out(a[2]);", "array index out of range"},
        {"int F(int i) { int a[2]; return a[i]; } Out(\"x\" + F(0 - 1));", "array index out of range"},
    };
    for (const auto& [source, fault] : cases)
    {
        EXPECT_EQ(Run("Out(1);\n" + source + "\nOut(2);"), "1") << source;
        EXPECT_THAT(m_messages, ElementsAre("Error (line 2) : " + fault)) << source;
    }
}

TEST_F(ScriptLanguage, StopsAScriptThatEatsAllMemory)
{
    // The string doubles in each round, so the endless loop reaches the limit after a few dozen
    // rounds at most.
    Run(R"(string s = "0123456789"; for (;;) s += s;)");
    EXPECT_THAT(m_messages, ElementsAre("Error : the script is out of memory for strings"));
}
} // namespace
