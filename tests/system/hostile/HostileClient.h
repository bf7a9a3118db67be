#pragma once

// The live client in the world, played against by a hostile server: shots go out through the stand-in's game
// connection, input through the client's window, and the client is brought back into the world whenever a shot sends
// it out.

#include "common/platform/SystemBox.h"
#include "tests/support/scenario/Scenario.h"
#include "tests/system/hostile/Shot.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace hostile
{
struct ClientCounts
{
    uint64_t shots = 0;
    uint64_t packets = 0;
    uint64_t inputs = 0;
    uint64_t frames = 0;
    /// How often the client left the world and was logged in again: it quit (the link closed), or it stayed out.
    uint64_t quits = 0;
    uint64_t staysOut = 0;
    /// Boxes about the files of a zone that the install lacks, which a packet naming such a zone brings.
    uint64_t missingZoneFiles = 0;
    /// The last shot before each time the client left its place.
    std::vector<std::string> exits;
};

class CHostileClient
{
public:
    /// Where the client is kept.
    enum class Place
    {
        CharacterSelect,
        World,
    };

    explicit CHostileClient(Place place = Place::World);
    ~CHostileClient();

    /// False when the client could not be brought there: the test has failed then.
    [[nodiscard]] bool Reach();
    /// The shot goes to the link of the place; its report is kept for a crash.
    void Fire(const Shot& shot);
    /// Runs a frame and, when the client is out of its place, brings it back.
    [[nodiscard]] bool Step();

    test::CScenario& Game() { return *m_game; }
    const ClientCounts& Counts() const { return m_counts; }
    /// The reports of the last shots, oldest first.
    std::string RecentShots() const;

private:
    bool InPlace() const;
    void Play(const InputEvent& input);

    SystemBoxHandler m_previousBoxHandler;
    Place m_place;
    std::unique_ptr<test::CScenario> m_game;
    ClientCounts m_counts;
    int m_framesOut = 0;
};
} // namespace hostile
