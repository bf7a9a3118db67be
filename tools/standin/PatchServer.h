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
/// Serves the files of one folder over HTTP, one request at a time, from a thread of its own.
class CPatchServer
{
public:
    static constexpr uint16_t kPort = 10180;

    /// What can go wrong half-way through a file.
    enum class Fault
    {
        None,
        NoLength, ///< The file is whole, but its length is not announced.
        Cut,
        Stall,
        Corrupt,
    };

    /// Throws when the address is not a loopback address or its port is taken.
    CPatchServer(const std::string& address, std::string folder);
    ~CPatchServer();

    static std::string AddressOn(const PeerAddress& host);
    std::string Address() const { return AddressOn(m_address); }

    void SetFault(const std::string& file, Fault fault);
    /// The files asked for so far, in order.
    std::vector<std::string> Requests() const;

private:
    void Run();
    void Serve(CSocket& client);
    std::string ReceiveRequest(CSocket& client);
    void Send(CSocket& client, ByteView bytes);
    /// Until the client hangs up.
    void Drain(CSocket& client);
    /// False once the server is stopping.
    bool WaitForEvent(CSocket& socket);

    CWinsockScope m_winsock;
    const PeerAddress m_address;
    const std::string m_folder;
    const UniqueHandle m_event;
    CSocket m_listener;

    mutable std::mutex m_mutex;
    std::map<std::string, Fault> m_faults;
    std::vector<std::string> m_requests;
    std::atomic<bool> m_stopping = false;
    std::thread m_thread;
};
} // namespace standin
