#include "tools/standin/PatchServer.h"

#include "common/base/File.h"
#include "common/base/Format.h"
#include "common/net/SocketAddress.h"

namespace standin
{
namespace
{
constexpr DWORD kPollMs = 20;
constexpr size_t kMaxRequestSize = 8192;
constexpr size_t kPieceSize = 65536;
constexpr std::string_view kRequestStart = "GET /";

bool WouldBlock()
{
    return WSAGetLastError() == WSAEWOULDBLOCK;
}
} // namespace

CPatchServer::CPatchServer(const std::string& address, std::string folder)
    : m_address(SetPeerAddress(address.c_str(), kPort)), m_folder(std::move(folder)),
      m_event(CreateEventA(nullptr, FALSE, FALSE, nullptr)), m_listener(CSocket::Listen(m_address, m_event.get())),
      m_thread(&CPatchServer::Run, this)
{
}

CPatchServer::~CPatchServer()
{
    m_stopping = true;
    m_thread.join();
}

std::string CPatchServer::AddressOn(const PeerAddress& host)
{
    return Format("http://%s:%d", DottedText(host), kPort);
}

void CPatchServer::SetFault(const std::string& file, Fault fault)
{
    const std::scoped_lock lock(m_mutex);
    m_faults[file] = fault;
}

std::vector<std::string> CPatchServer::Requests() const
{
    const std::scoped_lock lock(m_mutex);
    return m_requests;
}

void CPatchServer::Run()
{
    while (!m_stopping)
    {
        if (CSocket client = m_listener.Accept(m_event.get()); client.IsOpen())
            Serve(client);
        else
            WaitForSingleObject(m_event.get(), kPollMs);
    }
}

void CPatchServer::Serve(CSocket& client)
{
    const std::string request = ReceiveRequest(client);
    if (!request.starts_with(kRequestStart))
        return;
    const std::string name =
        request.substr(kRequestStart.size(), request.find(' ', kRequestStart.size()) - kRequestStart.size());

    std::unique_lock lock(m_mutex);
    m_requests.push_back(name);
    const Fault fault = m_faults[name];
    lock.unlock();

    std::optional<Bytes> file = IsContainedPath(name) ? ReadWholeFile(JoinPath(m_folder, name)) : std::nullopt;
    const char* status = file ? "200 OK" : "404 Not Found";
    Bytes body = file ? std::move(*file) : ToBytes("No such file");
    const std::string length = fault == Fault::NoLength ? "" : Format("Content-Length: %d\r\n", body.size());
    Send(client, AsBytes(Format("HTTP/1.1 %s\r\nConnection: close\r\n%s\r\n", status, length)));

    if (fault == Fault::Corrupt && !body.empty())
        body[body.size() / 2] ^= 0xFF;
    if (fault == Fault::Cut || fault == Fault::Stall)
        body.resize(body.size() / 2);
    Send(client, body);
    if (fault != Fault::Stall)
        shutdown(client.Get(), SD_SEND);
    Drain(client);
}

std::string CPatchServer::ReceiveRequest(CSocket& client)
{
    std::string request;
    while (request.find("\r\n\r\n") == request.npos && request.size() < kMaxRequestSize)
    {
        char piece[512];
        const int size = recv(client.Get(), piece, sizeof piece, 0);
        if (size > 0)
            request.append(piece, size);
        else if (size == 0 || !WouldBlock() || !WaitForEvent(client))
            return {};
    }
    return request;
}

void CPatchServer::Send(CSocket& client, ByteView bytes)
{
    while (!bytes.empty())
    {
        const std::string_view piece = AsText(bytes).substr(0, kPieceSize);
        const int size = send(client.Get(), piece.data(), static_cast<int>(piece.size()), 0);
        if (size > 0)
            bytes = bytes.subspan(size);
        else if (!WouldBlock() || !WaitForEvent(client))
            return;
    }
}

void CPatchServer::Drain(CSocket& client)
{
    while (!ReceiveRequest(client).empty())
    {
    }
}

bool CPatchServer::WaitForEvent(CSocket& socket)
{
    WaitForSingleObject(m_event.get(), kPollMs);
    socket.TakeEvents();
    return !m_stopping;
}
} // namespace standin
