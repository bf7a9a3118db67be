#pragma once

#include "common/net/Sockets.h"
#include "common/platform/Handles.h"
#include "tools/standin/Socket.h"

#include <atomic>
#include <map>
#include <mutex>
#include <thread>

namespace standin
{
/// Serves the files of one folder over HTTP, each connection from a thread of its own.
class CPatchServer
{
public:
    static constexpr uint16_t kPort = 10180;

    /// What can go wrong with a file, by a broken server or a hostile one.
    enum class Fault
    {
        None,
        NoLength, ///< The file is whole, but its length is not announced.
        Cut,
        Stall,
        Corrupt,
        DripBody,      ///< The announced file, one byte every two seconds.
        DripHeaders,   ///< A status line, then a header one byte every two seconds, never ending.
        EndlessHeader, ///< A status line, then one header line that never ends.
        Endless,       ///< Without a length, and without end.
        Redirect,      ///< To the same file under "moved/", which is served as the file itself.
        RedirectLoop,  ///< To itself.
    };

    /// A request for "moved/NAME" is answered as one for NAME.
    static constexpr std::string_view kMovedFolder = "moved/";

    /// An answer written out whole in place of a file's: `head`, and then `tail` again and again, `pauseMs` apart,
    /// until the client hangs up. Without a tail the server ends its side after the head.
    struct Script
    {
        std::string head;
        std::string tail;
        DWORD pauseMs = 0;
    };

    /// Throws when the address is not a loopback address or its port is taken.
    CPatchServer(const std::string& address, std::string folder);
    ~CPatchServer();

    static std::string AddressOn(const PeerAddress& host);
    std::string Address() const { return AddressOn(m_address); }

    /// Either ends the endless answers that are being sent for the file.
    void SetFault(const std::string& file, Fault fault);
    /// Takes the place of any fault of the file; an empty head ends it.
    void SetScript(const std::string& file, Script script);
    /// The files asked for so far, in order.
    std::vector<std::string> Requests() const;

private:
    /// One connection, with the event that its socket signals, and what it asked for.
    struct Client
    {
        CSocket socket;
        UniqueHandle event;
        std::string path;
        /// The path's count of changes when it was asked for.
        unsigned changes = 0;
    };

    void Run();
    void Serve(Client& client);
    void Play(Client& client, const Script& script);
    /// The file at `path` with its length, read as it is sent; false when it cannot be opened.
    bool SendFile(Client& client, const std::string& path);
    std::string ReceiveRequest(Client& client);
    /// False once the client has hung up or the server is stopping.
    bool Send(Client& client, ByteView bytes);
    /// Sends `piece` again and again, after `pauseMs` each time, until the client hangs up or what its path is served
    /// with changes.
    void Repeat(Client& client, std::string_view piece, DWORD pauseMs);
    void SleepUnlessStopping(DWORD ms) const;
    /// Until the client hangs up.
    void Drain(Client& client);
    /// False once the server is stopping.
    bool WaitForEvent(Client& client);

    CWinsockScope m_winsock;
    const PeerAddress m_address;
    const std::string m_folder;
    const UniqueHandle m_event;
    CSocket m_listener;

    mutable std::mutex m_mutex;
    std::map<std::string, Fault> m_faults;
    std::map<std::string, Script> m_scripts;
    /// How often each file's fault or script was set.
    std::map<std::string, unsigned> m_changes;
    std::vector<std::string> m_requests;
    std::atomic<bool> m_stopping = false;
    std::vector<std::thread> m_clients; ///< Only the server's thread touches them.
    std::thread m_thread;
};
} // namespace standin
