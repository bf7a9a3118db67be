#include "client/script/Messages.h"
#include "tests/client/script/ScriptTest.h"

namespace
{
namespace message = script::message;

std::string Repeat(std::string_view text, int count)
{
    std::string result;
    while (count-- > 0)
        result += text;
    return result;
}

std::string Fatal(const std::string& text, int line = 1)
{
    return "Error (line " + std::to_string(line) + ") : " + text;
}

class ScriptCompileErrors : public test::CScriptTest
{
protected:
    struct Case
    {
        std::string source;
        std::vector<std::string> messages;
    };

    void CheckRefused(std::initializer_list<Case> cases)
    {
        for (const Case& one : cases)
        {
            EXPECT_EQ(Run("Out(0); " + one.source), "") << one.source.substr(0, 80);
            EXPECT_EQ(m_messages, one.messages) << one.source.substr(0, 80);
        }
    }
};

TEST_F(ScriptCompileErrors, ASyntaxErrorStopsTheBuildAtItsStatement)
{
    const std::string stop = Fatal("Error Statement");
    CheckRefused({
        {"int x; // one\n/* two\n*/ string s = \"not\ncounted\";\nx = -1;",
         {"parse error", Fatal("Error Statement", 4)}},
        {"int a[3]; a[2] = 5;", {"parse error, expecting `TOKEN_ENDSTATEMENT'", stop}},
        {"if 1;", {"parse error, expecting `TOKEN_LEFTPARENTHESIS'", stop}},
        {"int a[1.];", {"parse error, expecting `TOKEN_RIGHTBRACE'", stop}},
        {"int a b;", {"parse error, expecting `TOKEN_ENDSTATEMENT' or `TOKEN_COMMA'", stop}},
        {"#include \"a;b\"\nOut(1);", {"parse error", stop}},
        {"#define F(a, b) a\nOut(1);", {"parse error", stop}},
        {"void F(int a b; int a; void G() { a = 1; }", {"parse error, expecting `TOKEN_RIGHTPARENTHESIS'", stop}},
    });
}

TEST_F(ScriptCompileErrors, AParseWithoutAProgramGivesNothing)
{
    CheckRefused({
        {"void F() { Out(1);", {"parse error"}},
        {"Out(\"open", {"parse error"}},
        {Repeat("(", 10000), {"parser stack overflow"}},
    });
}

TEST_F(ScriptCompileErrors, NamesMustBeKnownAndUnique)
{
    CheckRefused({
        {"void F() { int a; } a = 1;", {Fatal("undefined symbol : a")}},
        {"int a; { float a[2]; }", {Fatal(message::kSymbolTaken + std::string("a"))}},
        {"void F() {} int F() {}", {Fatal(message::kFunctionRedefined)}},
        {"void F(int);\nvoid F(int a) {}", {Fatal(message::kFunctionGeneratedTwice, 2)}},
        {"void F(int, float);\nF(1, 2);", {"Error : Error(line 2) : " + std::string(message::kFunctionNotFound)}},
    });
}

TEST_F(ScriptCompileErrors, RefusesWhatIsBeyondItsLimits)
{
    CheckRefused({
        {"void F(int, int, int, int, int, int, int, int);", {Fatal("a function takes at most 7 arguments")}},
        {"Out(1, 2, 3, 4, 5, 6, 7, 8);", {Fatal("a function takes at most 7 arguments")}},
        {"void F() { void G() {} }", {Fatal("functions cannot be nested")}},
        {"Out(\"" + Repeat("x", 4096) + "\");", {Fatal("token longer than 4095 bytes")}},
        {Repeat("x", 4095) + ";", {Fatal("undefined symbol : " + Repeat("x", 4095)).substr(0, 4095)}},
        {"int a[0x40000001];", {Fatal("no room for variable : a")}},
        {"Out(1" + Repeat("+1", 50000) + ");", {Fatal("statement nested too deeply")}},
    });
    EXPECT_EQ(Run("int n;" + Repeat("n++;", 30000) + "Out(n" + Repeat("+1", 1900) + ");"), "31900");
}

TEST_F(ScriptCompileErrors, AMismatchIsFatalOnlyInANodeWithoutASymbol)
{
    for (const char* source : {"1 + 1.0;", "1.0 % 2.0;", "\"a\" < \"b\";", "1 == true;", "1 && true;", "!1;",
                               "\"a\" + Out(1);", "switch (1.0) { case 1: }", "switch (1) { case true: }"})
        CheckRefused({{source, {Fatal(message::kTypeMismatch)}}});

    const std::string reported = "Error(line 1) : \xC5\xB8\xC0\xD4\xC0\xCC \xB8\xC2\xC1\xF6 "
                                 "\xBE\xCA\xBD\xC0\xB4\xCF\xB4\xD9~\n";
    for (const char* source : {"float f = 1;", "int i; i = true;", "bool b; b++;", "int i; i += 1.0;", "int a[1.5];",
                               "float a[] = {1.0, 2};", "int a[1]; a[false];", "float f = 1.0; f %= 2;"})
    {
        EXPECT_EQ(Run(source + std::string("Out(1);")), "1") << source;
        EXPECT_THAT(m_messages, testing::ElementsAre(reported)) << source;
    }
}
} // namespace
