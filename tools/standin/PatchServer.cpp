/*
 * Answers HTTP GET requests from a folder, or with a staged fault or script in the file's place.
 * One thread accepts connections and gives each its own thread, which reads a request, picks the
 * answer under the mutex and sends it without holding the lock. A socket call that would block
 * waits briefly on the connection's event and is tried again, with the stop flag checked in
 * between. Endless answers also watch a change counter that the setters raise.
 */
#include "tools/standin/PatchServer.h"

#include "common/base/File.h"
#include "common/base/Format.h"
#include "common/net/SocketAddress.h"

#include <algorithm>
#include <cstdio>

namespace standin
{
namespace
{
// Bounds each wait, and so how long a waiting thread takes to notice m_stopping.
constexpr DWORD kPollMs = 20;
// Checked before each read of up to 512 bytes, so a request can end up to 511 bytes above it.
constexpr size_t kMaxRequestSize = 8192;
constexpr size_t kPieceSize = 65536;
constexpr std::string_view kRequestStart = "GET /";
constexpr DWORD kDripPauseMs = 2000;

// Call it straight after the failed socket call, as another Winsock call may replace the thread's
// last error.
bool WouldBlock()
{
    return WSAGetLastError() == WSAEWOULDBLOCK;
}
} // namespace

// m_thread is declared last and so starts last, when all that Run uses has been constructed.
CPatchServer::CPatchServer(const std::string& address, std::string folder)
    : m_address(SetPeerAddress(address.c_str(), kPort)), m_folder(std::move(folder)),
      m_event(CreateEventA(nullptr, FALSE, FALSE, nullptr)), m_listener(CSocket::Listen(m_address, m_event.get())),
      m_thread(&CPatchServer::Run, this)
{
}

// Run joins the connection threads before it returns, so this one join outlasts every thread that
// uses the members.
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
    ++m_changes[file];
}

void CPatchServer::SetScript(const std::string& file, Script script)
{
    const std::scoped_lock lock(m_mutex);
    if (script.head.empty())
        m_scripts.erase(file);
    else
        m_scripts[file] = std::move(script);
    ++m_changes[file];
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
        // Accept takes the event that the new socket will signal, so one is made for each try and
        // dropped when nobody was waiting.
        UniqueHandle event(CreateEventA(nullptr, FALSE, FALSE, nullptr));
        if (CSocket socket = m_listener.Accept(event.get()); socket.IsOpen())
        {
            m_clients.emplace_back(
                [this, client = Client{std::move(socket), std::move(event)}]() mutable { Serve(client); });
        }
        else
            WaitForSingleObject(m_event.get(), kPollMs);
    }
    for (std::thread& client : m_clients)
        client.join();
}

void CPatchServer::Serve(Client& client)
{
    const std::string request = ReceiveRequest(client);
    if (!request.starts_with(kRequestStart))
        return;
    // "GET /data/a.bin HTTP/1.1" gives "data/a.bin". Without a second space the length is huge,
    // and substr takes all that is left.
    const std::string path =
        request.substr(kRequestStart.size(), request.find(' ', kRequestStart.size()) - kRequestStart.size());
    const std::string name = path.starts_with(kMovedFolder) ? path.substr(kMovedFolder.size()) : path;

    std::unique_lock lock(m_mutex);
    m_requests.push_back(path);
    client.path = path;
    // Read under the same lock as the fault and the script, so that a change made after this
    // choice is noticed by Repeat.
    client.changes = m_changes[path];
    // A path under "moved/" gets no fault, which lets Redirect end after one hop; RedirectLoop
    // leads back to the path that has the fault.
    const Fault fault = path == name ? m_faults[name] : Fault::None;
    const auto script = m_scripts.find(path);
    if (script != m_scripts.end())
    {
        // Copied because SetScript may replace or erase the entry once the lock is released.
        const Script played = script->second;
        lock.unlock();
        return Play(client, played);
    }
    lock.unlock();

    switch (fault)
    {
    case Fault::DripHeaders:
        Send(client, AsBytes("HTTP/1.1 200 OK\r\nX-Drip: "));
        return Repeat(client, "a", kDripPauseMs);
    case Fault::EndlessHeader:
        Send(client, AsBytes("HTTP/1.1 200 OK\r\nX-Endless: "));
        return Repeat(client, std::string(kPieceSize, 'a'), 0);
    case Fault::Endless:
        Send(client, AsBytes("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n"));
        return Repeat(client, std::string(kPieceSize, 'a'), 0);
    case Fault::Redirect:
    case Fault::RedirectLoop:
        Send(client,
             AsBytes(Format("HTTP/1.1 302 Found\r\nLocation: /%s%s\r\nConnection: close\r\nContent-Length: 0\r\n\r\n",
                            fault == Fault::Redirect ? kMovedFolder : "", name)));
        return Drain(client);
    default:
        break;
    }

    // A whole file goes out in pieces as it is read, so that the server holds no more of a large archive than a piece.
    if (fault == Fault::None && IsContainedPath(name) && SendFile(client, JoinPath(m_folder, name)))
        return;
    // Also reached without a fault when SendFile could not open the file, which normally ends in
    // the 404 answer.
    std::optional<Bytes> file = IsContainedPath(name) ? ReadWholeFile(JoinPath(m_folder, name)) : std::nullopt;
    const char* status = file ? "200 OK" : "404 Not Found";
    Bytes body = file ? std::move(*file) : ToBytes("No such file");
    // Taken before the body is halved below: for Cut and Stall a file of 1000 bytes is announced
    // as 1000, but 500 are sent.
    const std::string length = fault == Fault::NoLength ? "" : Format("Content-Length: %d\r\n", body.size());
    Send(client, AsBytes(Format("HTTP/1.1 %s\r\nConnection: close\r\n%s\r\n", status, length)));

    if (fault == Fault::Corrupt && !body.empty())
        body[body.size() / 2] ^= 0xFF;
    if (fault == Fault::Cut || fault == Fault::Stall)
        body.resize(body.size() / 2);
    if (fault == Fault::DripBody)
    {
        for (size_t at = 0; at < body.size() && !m_stopping && Send(client, ByteView(body).subspan(at, 1)); ++at)
            SleepUnlessStopping(kDripPauseMs);
    }
    else
        Send(client, body);
    // Stall leaves the sending side open, so the client goes on waiting for the rest, while Cut
    // shows it an early end.
    if (fault != Fault::Stall)
        shutdown(client.socket.Get(), SD_SEND);
    Drain(client);
}

bool CPatchServer::SendFile(Client& client, const std::string& path)
{
    // False is returned only before anything has been sent, so that Serve can still give another
    // answer. After the header the result is true even if sending fails.
    const std::optional<uint64_t> size = FileSize(path);
    const FileStream file = size ? OpenFileStream(path, "rb") : FileStream();
    if (!file)
        return false;
    bool sent = Send(client, AsBytes(Format("HTTP/1.1 200 OK\r\nConnection: close\r\nContent-Length: %llu\r\n\r\n",
                                            static_cast<unsigned long long>(*size))));
    Bytes piece(kPieceSize);
    // Counting down from the announced size keeps a file that grows meanwhile from running past
    // its Content-Length; one that shrinks ends the loop at the empty read.
    for (uint64_t left = *size; sent && left > 0 && !m_stopping;)
    {
        const size_t read =
            std::fread(piece.data(), 1, static_cast<size_t>(std::min<uint64_t>(left, piece.size())), file.get());
        if (read == 0)
            break;
        sent = Send(client, ByteView(piece).first(read));
        left -= read;
    }
    shutdown(client.socket.Get(), SD_SEND);
    Drain(client);
    return true;
}

void CPatchServer::Play(Client& client, const Script& script)
{
    if (!Send(client, AsBytes(script.head)))
        return;
    if (!script.tail.empty())
        return Repeat(client, script.tail, script.pauseMs);
    shutdown(client.socket.Get(), SD_SEND);
    // Reading on until the client closes keeps the socket from being closed over unread input,
    // which could reset the connection and lose the end of the answer.
    Drain(client);
}

// Empty means that the client hung up, the socket failed or the server is stopping. Bytes after
// the blank line may be included, and a request that reaches the size limit is returned without
// one.
std::string CPatchServer::ReceiveRequest(Client& client)
{
    std::string request;
    while (request.find("\r\n\r\n") == request.npos && request.size() < kMaxRequestSize)
    {
        char piece[512];
        const int size = recv(client.socket.Get(), piece, sizeof piece, 0);
        if (size > 0)
            request.append(piece, size);
        else if (size == 0 || !WouldBlock() || !WaitForEvent(client))
            return {};
    }
    return request;
}

bool CPatchServer::Send(Client& client, ByteView bytes)
{
    while (!bytes.empty())
    {
        const std::string_view piece = AsText(bytes).substr(0, kPieceSize);
        const int size = send(client.socket.Get(), piece.data(), static_cast<int>(piece.size()), 0);
        // send may take only part of the piece; the rest goes out on the next round.
        if (size > 0)
            bytes = bytes.subspan(size);
        else if (!WouldBlock() || !WaitForEvent(client))
            return false;
    }
    return true;
}

void CPatchServer::Repeat(Client& client, std::string_view piece, DWORD pauseMs)
{
    const auto unchanged = [&] {
        const std::scoped_lock lock(m_mutex);
        // Comparing counts rather than faults means that setting the same fault again also ends
        // the answer.
        return m_changes[client.path] == client.changes;
    };
    while (!m_stopping && unchanged() && Send(client, AsBytes(piece)))
        SleepUnlessStopping(pauseMs);
}

void CPatchServer::SleepUnlessStopping(DWORD ms) const
{
    // Sleeps in steps of kPollMs, so 2000 ms is 100 steps with a stop check before each; 0 returns
    // at once.
    for (DWORD slept = 0; slept < ms && !m_stopping; slept += kPollMs)
        Sleep(kPollMs);
}

void CPatchServer::Drain(Client& client)
{
    while (!ReceiveRequest(client).empty())
    {
    }
}

bool CPatchServer::WaitForEvent(Client& client)
{
    // A timeout counts like a signal: the caller just tries its socket call again.
    WaitForSingleObject(client.event.get(), kPollMs);
    client.socket.TakeEvents();
    return !m_stopping;
}
} // namespace standin
