#pragma once

#include "common/net/Sockets.h"
#include "common/platform/Handles.h"
#include "tools/standin/Connection.h"
#include "tools/standin/ItemTable.h"
#include "tools/standin/QuestTable.h"
#include "tools/standin/Responders.h"
#include "tools/standin/SkillTable.h"

#include <chrono>
#include <condition_variable>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace standin
{
struct ServerOptions
{
    /// What each connection starts with.
    Delivery delivery;
    /// Keeps every request for `Requests` and `WaitForRequest`, and every connection for `WaitForClient`. Without it
    /// the server forgets a connection once it has closed, so that its memory stays flat however long it runs.
    bool record = true;
    /// Prints a line for each request that has no responder.
    bool reportUnanswered = false;
    /// Prints a line for every connection and every request, and where the own character says it is, so that a
    /// script can follow the client from outside.
    bool reportRequests = false;
    /// Keeps every packet that goes out through `CConnection::Send` for `SentPackets`.
    bool recordSent = false;
    /// The game folder whose item table the server makes, prices and mends items by, as the client does, and whose
    /// skill table says what a skill costs, and whose quest script says how its quests run. Without one it knows no
    /// item, no skill and no quest's course: it sells and buys nothing, what it hands over comes as plain records,
    /// skills cost nothing, and a quest only starts, is cancelled and has the triggers that the client reports spent.
    std::string gameFolder;
    /// When not 0, the character in the world gets back hit points and mana by itself every so often, as on a game
    /// server, and is told so. Off unless asked for, so that a test sees only the changes that it made.
    std::chrono::milliseconds regenerationPeriod{};
    /// When not 0, the world goes on by itself every so often while a character is in it: the wolves wander and the
    /// killed ones count down to their return. Otherwise, so that a test sees what its moves bring, each move of the
    /// character is a turn of the world.
    std::chrono::milliseconds worldPeriod{};
    /// When not 0, each running chant that costs mana draws its cost again every so often, and ends once the mana no
    /// longer covers it. Off unless asked for, like the regeneration.
    std::chrono::milliseconds chantUpkeepPeriod{};
    /// When not 0, whatever the server sends or does to a connection happens that long after it was asked for, and up
    /// to half as long again at random, as across a real network to a busy server. Each connection keeps its order.
    std::chrono::milliseconds delay{};
};

/// A packet that the server sent, before it was encoded.
struct SentPacket
{
    Service service{};
    Packet packet;
};

/// Plays the launcher's, the authentication and the game server on one loopback address, from a thread of its own.
/// It keeps nothing on disk. Any thread may call it; the waits are for tests, never for responders.
///
///     standin::CServer server(test::LoopbackAddress());
///     server.On(Service::Auth, Command::AuthAccount, [](CConnection& client, const Request& request) {
///         client.Send({.command = request.command, .body = Bytes(6), .error = 3});
///     });
class CServer
{
public:
    static constexpr std::chrono::seconds kPatience{20};

    /// Throws when the address is not a loopback address or one of its ports is taken.
    explicit CServer(const std::string& address, CResponders responders = CResponders::AllFeatures(),
                     const ServerOptions& options = {});
    ~CServer();

    PeerAddress Address(Service service) const { return {m_address.address, PortOf(service)}; }
    const ServerOptions& Options() const { return m_options; }
    const CItemTable& ItemTable() const { return m_items; }
    const CSkillTable& SkillTable() const { return m_skills; }
    const CQuestTable& QuestTable() const { return m_quests; }

    /// Answers the command with this responder alone from now on.
    void On(Service service, Command command, Responder responder);

    /// Leaves the command unanswered from now on.
    void Ignore(Service service, Command command);

    /// From now on, as `ServerOptions::record` says. Turned off, it forgets the requests kept so far and every closed
    /// connection; a pointer to a closed connection is then no longer valid.
    void SetRecording(bool record);
    bool IsRecording() const;

    /// The service's newest open connection, or null.
    CConnection* Client(Service service);

    /// The service's next connection that no earlier call gave. Throws when none comes.
    CConnection& WaitForClient(Service service);

    /// The command's next request that no earlier call gave; its responders have run. Throws when none comes.
    Request WaitForRequest(Command command);

    /// What has arrived so far, in order.
    std::vector<Request> Requests() const;
    std::vector<Request> Requests(Command command) const;

    /// What `CConnection::Send` has sent so far, in order, when the options record it.
    std::vector<SentPacket> SentPackets() const;

    /// The server's one object of this type, made on first use: where features keep and share what they remember.
    /// Outside a responder, hold `Lock()` while using it.
    template <class T>
    T& State()
    {
        const auto lock = Lock();
        std::shared_ptr<void>& state = m_states[StateKey<T>()];
        if (!state)
            state = std::make_shared<T>();
        return *static_cast<T*>(state.get());
    }

    /// Holds the server's thread still. The other operations may be called meanwhile, except for the waits.
    [[nodiscard]] std::unique_lock<std::recursive_mutex> Lock() const { return std::unique_lock(m_mutex); }
    /// The same without waiting, for a report from a thread that must not wait: it owns nothing when the server's
    /// thread, or a held thread, has the lock.
    [[nodiscard]] std::unique_lock<std::recursive_mutex> TryLock() const
    {
        return std::unique_lock(m_mutex, std::try_to_lock);
    }

private:
    friend class CConnection;

    /// One address for each type. The order of type_index cannot be relied on here: it compares the names of
    /// types of unnamed namespaces by address and the others by their text, which mixed in one map loses entries.
    template <class T>
    static const void* StateKey()
    {
        static const char key = 0;
        return &key;
    }

    struct Listener
    {
        Service service;
        CSocket socket;
    };

    void Run();
    /// Gives how long the thread may sleep.
    DWORD ServeOnce();
    void AcceptClients();
    void ForgetClosedClients();
    void Handle(CConnection& client, const Request& request);
    void Wake() { SetEvent(m_event.get()); }

    /// Waits for the first item from `cursor` on that matches, and moves the cursor past it.
    template <class Items, class Predicate>
    typename Items::value_type& WaitForNext(std::unique_lock<std::recursive_mutex>& lock, Items& items, size_t& cursor,
                                            Predicate matches, const std::string& description);

    CWinsockScope m_winsock;
    const PeerAddress m_address;
    const ServerOptions m_options;
    const CItemTable m_items;
    const CSkillTable m_skills;
    const CQuestTable m_quests;
    const UniqueHandle m_event;

    mutable std::recursive_mutex m_mutex;
    std::condition_variable_any m_changed;
    CResponders m_responders;
    std::vector<Listener> m_listeners;
    /// A list, so that closed connections can be forgotten from anywhere in it.
    std::list<CConnection> m_connections;
    std::deque<Request> m_requests;
    std::vector<SentPacket> m_sent;
    std::map<Service, size_t> m_clientCursors;
    std::map<Command, size_t> m_requestCursors;
    std::map<const void*, std::shared_ptr<void>> m_states;
    bool m_recording;
    bool m_stopping = false;

    std::thread m_thread;
};
} // namespace standin
