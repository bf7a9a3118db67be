#include "client/script/Messages.h"
#include "common/base/File.h"
#include "common/base/Format.h"
#include "tests/client/script/ScriptTest.h"
#include "tests/support/Environment.h"
#include "tests/support/heap/HeapCounter.h"
#include "tests/support/TempFolder.h"
#include "tools/sample/writers/ScriptImageWriter.h"

#ifdef _WIN32
#include "common/platform/Handles.h"

#include <thread>
#endif

namespace
{
using testing::ElementsAre;
using testing::IsEmpty;

constexpr char kMixedSource[] = R"(
    string names[] = {"one", "two", "three"};
    float Half(float value) { return value / 2.0; }
    float size = 10.0;
    for (int i = 0; i < 3; i++)
    {
        size = Half(size);
        switch (i)
        {
        case 0: Out(size);
        case 1: Out(names[i] + ":" + size); break;
        default: while (i < 4) Out(i++);
        }
    }
)";

int Twice(int value) noexcept
{
    return 2 * value;
}

class ScriptFrontDoor : public test::CScriptTest
{
protected:
    ScriptHandle Open(std::string_view source) { return ScriptOpen(m_folder.Write("script.dat", source)); }

    /// Leaves the handler by an exception, before the process would end.
    template <class Action>
    static std::string FatalMessageOf(Action action)
    {
        ScriptSetErrorHandler([](const char* message) { throw std::string(message); });
        try
        {
            action();
        }
        catch (const std::string& message)
        {
            return message;
        }
        return "no error";
    }

    test::CTempFolder m_folder;
};

TEST_F(ScriptFrontDoor, ASourceAndItsImageMakeTheSameCalls)
{
    const std::string source = kOutDeclarations + kMixedSource;
    const Bytes image = sample::CompileScriptImage(source);
    for (const std::string& path :
         {m_folder.Write("a.dat", source), m_folder.Write("b.MCF", image), m_folder.Write("c.mcf.dat", image)})
    {
        const ScriptHandle script = ScriptOpen(path);
        ASSERT_TRUE(script) << path;
        BindOut(*script);
        ScriptRun(script);
        EXPECT_EQ(TakeOutput(), "5f 'one:5.' 'two:2.5' 2 3") << path;
    }
    EXPECT_THAT(m_messages, IsEmpty());
}

TEST_F(ScriptFrontDoor, GivesNullForWhatItCannotUse)
{
    EXPECT_FALSE(ScriptOpen(m_folder.Write("a.txt", ";")));
    EXPECT_FALSE(ScriptOpen(m_folder.Write("a.mcf", "no image")));
    EXPECT_FALSE(Open("{"));
}

TEST_F(ScriptFrontDoor, NativesReceiveTheirArgumentsInSourceOrder)
{
    const ScriptHandle script = Open(R"(
        void Mixed(int, float, string, bool, int, string, float);
        void AddString(string); int AddString(int, string); void End();
        Mixed(0 - 1, 2.5, "three", true, 0xFFFFFFFE, "six", 7.0); AddString(8, "a"); AddString("b"); End();)");
    enum class Kind : uint16_t;
    std::vector<std::string> calls;
    const auto mixed = [&](int a, float b, const char* c, bool d, uint32_t e, const std::string& f, float g) {
        calls.push_back(Format("%d %g %s %d %u %s %g", a, b, c, d, e, f, g));
    };
    const auto numbered = [&](Kind kind, std::string_view text) { calls.push_back(Format("%d=%s", kind, text)); };
    const auto next = [&](std::string text) { calls.push_back("next=" + text); };
    const auto end = [&] { calls.push_back("end"); };
    ScriptRegisterFunction(script, mixed, "Mixed");
    ScriptRegisterFunction(script, numbered, "AddString");
    ScriptRegisterFunction(script, next, "AddString");
    ScriptRegisterFunction(script, end, "End");
    ScriptRegisterFunction(script, std::function([] { ADD_FAILURE() << "the first binding must stay"; }), "End");

    ScriptRun(script);
    EXPECT_THAT(calls, ElementsAre("-1 2.5 three 1 4294967294 six 7", "8=a", "next=b", "end"));
    EXPECT_THAT(m_messages,
                ElementsAre("Script System Error : RegisterFunction Error!!( at CVirtualMachine::RegisterFunction )"));
}

TEST_F(ScriptFrontDoor, NativesReturnValuesAndMayThrow)
{
    const ScriptHandle script = Open(kOutDeclarations + R"(
        int Twice(int); float Pi(); string Name(); void Fail();
        Out(1 + Twice(4)); Out(Pi() * 2.0); Out(Name() + "!"); Fail(); Out(0);)");
    const auto pi = [] { return 3.25f; };
    const auto name = [] { return "Ann"; };
    const auto fail = [] { throw std::out_of_range("native"); };
    BindOut(*script);
    ScriptRegisterFunction(script, Twice, "Twice");
    ScriptRegisterFunction(script, pi, "Pi");
    ScriptRegisterFunction(script, name, "Name");
    ScriptRegisterFunction(script, fail, "Fail");

    EXPECT_THROW(ScriptRun(script), std::out_of_range);
    EXPECT_EQ(TakeOutput(), "9 6.5f 'Ann!'");
}

TEST_F(ScriptFrontDoor, StringsLiveUntilTheScriptIsClosed)
{
    const std::string path = m_folder.Write("a.dat", R"(
        void Keep(string);
        string s = 1234; Keep(s);
        for (int i = 0; i < 100; i++) s = i;)");
    const test::HeapCounts use = test::HeapUseOf([&] {
        ScriptHandle script = ScriptOpen(path);
        const char* kept = nullptr;
        const auto keep = [&](const char* text) { kept = text; };
        ScriptRegisterFunction(script, keep, "Keep");
        ScriptRun(script);
        EXPECT_STREQ(kept, "1234");
        EXPECT_EQ(script->LiveStringCount(), 2u);
        ScriptClose(script);
        ScriptClose(script);
    });
    EXPECT_EQ(use.liveBlocks, 0);
}

TEST_F(ScriptFrontDoor, FatalErrorsReachTheHandler)
{
    const std::string missing = m_folder.Path("missing.mcf");
    EXPECT_EQ(FatalMessageOf([&] { ScriptOpen(missing); }), "Error : Cannot open file : " + missing);

    const ScriptHandle script = Open("void Twice(float); int zero;\nzero /= zero;");
    EXPECT_EQ(FatalMessageOf([&] { ScriptRegisterFunction(script, Twice, "Twice"); }),
              Format("Error : %sint Twice( int )", script::message::kNativeNotFound));
    EXPECT_EQ(FatalMessageOf([&] { ScriptRun(script); }), "Error (line 2) : division by zero");
}

#ifndef _WIN32
TEST_F(ScriptFrontDoor, AFatalErrorEndsTheProcessAsAFailure)
{
    EXPECT_EXIT(Open("int x; x = -1;"), testing::ExitedWithCode(1), "");
}
#else
/// The game's other threads may stand anywhere as a fatal error comes: here one holds the system's loader, as a thread
/// does while it starts or loads a library. An orderly end of the process waits for the loader, and the game's window
/// would stay frozen on the screen.
TEST_F(ScriptFrontDoor, AFatalErrorEndsTheProcessWhileAnotherThreadHoldsTheLoader)
{
    using LockLoader = LONG(WINAPI*)(ULONG flags, ULONG * state, ULONG_PTR * cookie);
    const auto lockLoader = FindExport<LockLoader>(GetModuleHandleA("ntdll.dll"), "LdrLockLoaderLock");
    ASSERT_NE(lockLoader, nullptr);
    EXPECT_EXIT(
        {
            HANDLE locked = CreateEventA(nullptr, TRUE, FALSE, nullptr);
            std::thread([&] {
                ULONG_PTR cookie = 0;
                lockLoader(0, nullptr, &cookie);
                SetEvent(locked);
                Sleep(INFINITE);
            }).detach();
            WaitForSingleObject(locked, INFINITE);
            Open("int x; x = -1;");
        },
        testing::ExitedWithCode(1), "");
}
#endif

TEST_F(ScriptFrontDoor, TheSampleScriptsRunWithNoNativeBound)
{
    for (const char* folder : {"Language\\ENG", "Language\\CHS"})
    {
        for (const char* name : {"Script.mcf", "Quest.mcf", "NPCScript.mcf"})
        {
            const ScriptHandle script = ScriptOpen(test::SampleInstall(JoinPath(folder, name)));
            ASSERT_TRUE(script) << folder << ' ' << name;
            ScriptRun(script);
        }
    }
    EXPECT_THAT(m_messages, IsEmpty());
}
} // namespace
