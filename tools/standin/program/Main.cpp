#include "tools/standin/PatchServer.h"
#include "tools/standin/Server.h"

#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <string_view>

namespace
{
/// A few seconds, as on a game server: a wound heals while the player looks, a little at a time.
constexpr std::chrono::seconds kRegenerationPeriod{3};
/// A wolf walks a step and a half a turn, and a killed one is back after a minute.
constexpr std::chrono::milliseconds kWorldPeriod{1500};

constexpr const char* kUsage =
    "Usage: standin_server [--plain] [--compress] [--split BYTES] [--delay MILLISECONDS] [--patches FOLDER] "
    "[--game FOLDER] [--trace] [LOOPBACK-ADDRESS]\n";

struct Arguments
{
    std::string address = "127.0.0.1";
    std::string patchFolder;
    std::string gameFolder;
    standin::Delivery delivery;
    std::chrono::milliseconds delay{};
    bool trace = false;
};

// Succeeds only when the whole text is a number that fits the type: "250" passes, while "250ms"
// stops at the m and fails, as does an empty text.
template <class Number>
bool ParseNumber(std::string_view text, Number& number)
{
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    return error == std::errc{} && end == text.data() + text.size();
}

// Gives nothing for an unknown option, a missing value or a bad number. A repeated option or
// address overwrites the earlier one.
std::optional<Arguments> ParseArguments(std::span<char*> words)
{
    Arguments arguments;
    for (size_t index = 0; index < words.size(); ++index)
    {
        const std::string_view word = words[index];
        if (word == "--plain")
            arguments.delivery.encoding.scramble = false;
        else if (word == "--compress")
            arguments.delivery.encoding.compress = true;
        else if (word == "--trace")
            arguments.trace = true;
        else if (word == "--patches" && index + 1 < words.size())
            arguments.patchFolder = words[++index];
        else if (word == "--game" && index + 1 < words.size())
            arguments.gameFolder = words[++index];
        else if (word == "--delay")
        {
            uint32_t milliseconds = 0;
            // The index moves on to the value first, and the end test must come before the read,
            // or a trailing --delay would read past the words.
            if (++index == words.size() || !ParseNumber(words[index], milliseconds))
                return std::nullopt;
            arguments.delay = std::chrono::milliseconds(milliseconds);
        }
        else if (!word.starts_with('-'))
            arguments.address = word;
        else if (word != "--split" || ++index == words.size() ||
                 !ParseNumber(words[index], arguments.delivery.pieceSize))
            return std::nullopt;
    }
    return arguments;
}

[[noreturn]] void Serve(const Arguments& arguments)
{
    using namespace standin;
    const CServer server(arguments.address, CResponders::AllFeatures(),
                         {.delivery = arguments.delivery,
                          .record = false,
                          .reportUnanswered = true,
                          .reportRequests = arguments.trace,
                          .gameFolder = arguments.gameFolder,
                          .regenerationPeriod = kRegenerationPeriod,
                          .worldPeriod = kWorldPeriod,
                          .chantUpkeepPeriod = kRegenerationPeriod,
                          .delay = arguments.delay});
    // Without a game folder an empty table is accepted; with one, it stops the start.
    if (!arguments.gameFolder.empty() && server.ItemTable().IsEmpty())
        throw std::runtime_error("the game folder " + arguments.gameFolder + " holds no item table");
    // Declared outside the condition so that the patch server, when there is one, lives as long as
    // the endless wait below.
    std::optional<CPatchServer> patchServer;
    if (!arguments.patchFolder.empty())
        patchServer.emplace(arguments.address, arguments.patchFolder);
    std::printf("The stand-in server listens on %s: launcher %d, authentication %d, game %d\n",
                arguments.address.c_str(), PortOf(Service::Launcher), PortOf(Service::Auth), PortOf(Service::Game));
    // Output to a pipe or file is buffered, and the wait below never ends, so without the flush a
    // program waiting for this line might not see it.
    std::fflush(stdout);

    // There is nothing to save, so whoever started the program simply ends it.
    while (true)
        Sleep(INFINITE);
}
} // namespace

int main(int argc, char** argv)
{
    // The program name is skipped.
    const std::optional<Arguments> arguments = ParseArguments({argv + 1, argv + argc});
    if (!arguments)
    {
        std::fputs(kUsage, stderr);
        return 2;
    }

    try
    {
        Serve(*arguments);
    }
    catch (const std::exception& error)
    {
        std::fprintf(stderr, "Stand-in: %s\n", error.what());
        return 1;
    }
}
