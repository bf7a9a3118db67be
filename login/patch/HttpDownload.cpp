#include "login/patch/HttpDownload.h"

#include "common/base/Clock.h"

#include <charconv>
#include <system_error>
#include <thread>
#include <utility>

namespace
{
constexpr DWORD kRedirects[] = {HTTP_STATUS_MOVED, HTTP_STATUS_REDIRECT, HTTP_STATUS_REDIRECT_METHOD,
                                HTTP_STATUS_REDIRECT_KEEP_VERB, HTTP_STATUS_PERMANENT_REDIRECT};
/// How often a waiting download asks whether to give up.
constexpr DWORD kStopPollMs = 20;

std::optional<std::string> QueryText(HINTERNET request, DWORD what)
{
    std::string text(256, '\0');
    for (int attempt = 0; attempt < 2; ++attempt)
    {
        DWORD size = static_cast<DWORD>(text.size());
        if (HttpQueryInfoA(request, what, text.data(), &size, nullptr))
            return text.substr(0, size);
        if (GetLastError() != ERROR_INSUFFICIENT_BUFFER)
            break;
        text.resize(size + 1);
    }
    return std::nullopt;
}
} // namespace

/// What the system's threads report to about the request's calls, and what they may still write to after the download
/// has given up: the counts and the buffer of a read.
class CHttpDownload::CCall
{
public:
    static void CALLBACK OnStatus(HINTERNET, DWORD_PTR context, DWORD status, LPVOID, DWORD)
    {
        auto* call = reinterpret_cast<CCall*>(context);
        if (!call)
            return;
        if (status == INTERNET_STATUS_REQUEST_COMPLETE)
            SetEvent(call->m_completed.get());
        else if (status == INTERNET_STATUS_HANDLE_CLOSING)
            delete call;
    }

    /// Before each call, so that only its own completion counts.
    void Arm() const { ResetEvent(m_completed.get()); }
    HANDLE Completed() const { return m_completed.get(); }

    DWORD available = 0;
    uint8_t buffer[1024];
    DWORD read = 0;

private:
    const UniqueHandle m_completed{CreateEventA(nullptr, FALSE, FALSE, nullptr)};
};

InternetHandle CHttpDownload::OpenSession()
{
    InternetHandle session(InternetOpenA(nullptr, INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, INTERNET_FLAG_ASYNC));
    if (session && InternetSetStatusCallbackA(session.get(), &CCall::OnStatus) == INTERNET_INVALID_STATUS_CALLBACK)
        session.reset();
    return session;
}

CHttpDownload::CHttpDownload(const std::string& address, DWORD timeoutMs, StopTest stop)
    : m_timeoutMs(timeoutMs), m_stop(std::move(stop))
{
    std::string current = address;
    for (int redirects = 0; Send(current); ++redirects)
    {
        std::optional<std::string> target = RedirectTarget(current);
        if (!target)
            return;
        if (redirects == kMaxRedirects)
            break;
        current = std::move(*target);
    }
    Close();
}

CHttpDownload::~CHttpDownload()
{
    Close();
}

bool CHttpDownload::Found() const
{
    return StatusCode() == DWORD{HTTP_STATUS_OK};
}

std::optional<uint64_t> CHttpDownload::ContentLength() const
{
    const std::optional<std::string> text =
        m_handles.request ? QueryText(m_handles.request.get(), HTTP_QUERY_CONTENT_LENGTH) : std::nullopt;
    uint64_t length = 0;
    if (!text || std::from_chars(text->data(), text->data() + text->size(), length).ptr != text->data() + text->size())
        return std::nullopt;
    return length;
}

std::optional<ByteView> CHttpDownload::Read(MutableByteView buffer)
{
    if (!m_handles.request)
        return std::nullopt;
    // Asked again once the bytes have come, the count is at hand at once. The system writes the counts into the
    // call's own fields, which outlive a call that was given up.
    const uint32_t start = TickCount();
    for (m_call->Arm(); !InternetQueryDataAvailable(m_handles.request.get(), &m_call->available, 0, 0); m_call->Arm())
    {
        const uint32_t waited = TickCount() - start;
        if (GetLastError() != ERROR_IO_PENDING || waited >= m_timeoutMs || !AwaitPending(m_timeoutMs - waited))
            return std::nullopt;
    }
    if (m_call->available == 0)
    {
        m_readOut = true;
        return buffer.first(0);
    }

    const DWORD wanted = std::min({m_call->available, static_cast<DWORD>(buffer.size()), DWORD{sizeof m_call->buffer}});
    m_call->Arm();
    m_call->read = 0;
    if (!InternetReadFile(m_handles.request.get(), m_call->buffer, wanted, &m_call->read) &&
        !(GetLastError() == ERROR_IO_PENDING && AwaitPending(m_timeoutMs)))
        return std::nullopt;
    // Bytes were promised.
    const DWORD size = std::min(m_call->read, wanted);
    if (size == 0)
        return std::nullopt;
    std::copy_n(m_call->buffer, size, buffer.begin());
    return buffer.first(size);
}

// InternetOpenUrl would do all of this, but it follows redirects without end, cannot be given up, and gives no chance
// to set the time-outs on the request, where Wine needs them.
bool CHttpDownload::Send(const std::string& address)
{
    Close();
    // A length without a buffer asks for a pointer into the address.
    URL_COMPONENTSA parts{.dwStructSize = sizeof parts, .dwHostNameLength = 1, .dwUrlPathLength = 1};
    if (!InternetCrackUrlA(address.c_str(), 0, 0, &parts) || !parts.lpszHostName ||
        (parts.nScheme != INTERNET_SCHEME_HTTP && parts.nScheme != INTERNET_SCHEME_HTTPS))
        return false;

    const std::string host(parts.lpszHostName, parts.dwHostNameLength);
    const std::string path = parts.dwUrlPathLength ? std::string(parts.lpszUrlPath, parts.dwUrlPathLength) : "/";
    const DWORD flags = INTERNET_FLAG_HYPERLINK | INTERNET_FLAG_NO_AUTO_REDIRECT | INTERNET_FLAG_NO_CACHE_WRITE |
                        (parts.nScheme == INTERNET_SCHEME_HTTPS ? INTERNET_FLAG_SECURE : 0);
    m_handles.session = OpenSession();
    if (!m_handles.session)
        return false;
    m_handles.connection.reset(InternetConnectA(m_handles.session.get(), host.c_str(), parts.nPort, nullptr, nullptr,
                                                INTERNET_SERVICE_HTTP, 0, 0));
    if (!m_handles.connection)
        return false;
    auto call = std::make_unique<CCall>();
    m_handles.request.reset(HttpOpenRequestA(m_handles.connection.get(), "GET", path.c_str(), nullptr, nullptr, nullptr,
                                             flags, reinterpret_cast<DWORD_PTR>(call.get())));
    if (!m_handles.request)
        return false;
    m_call = call.release();

    for (const DWORD option :
         {INTERNET_OPTION_CONNECT_TIMEOUT, INTERNET_OPTION_SEND_TIMEOUT, INTERNET_OPTION_RECEIVE_TIMEOUT})
    {
        DWORD timeoutMs = m_timeoutMs;
        InternetSetOptionA(m_handles.request.get(), option, &timeoutMs, sizeof timeoutMs);
    }
    // What the system reports on completion is not to be relied on under Wine; the answer's status line is.
    m_call->Arm();
    if (!HttpSendRequestA(m_handles.request.get(), nullptr, 0, nullptr, 0) &&
        !(GetLastError() == ERROR_IO_PENDING && AwaitPending(m_timeoutMs)))
        return false;
    return StatusCode().has_value();
}

bool CHttpDownload::AwaitPending(DWORD timeoutMs) const
{
    const uint32_t start = TickCount();
    while (WaitForSingleObject(m_call->Completed(), kStopPollMs) == WAIT_TIMEOUT)
    {
        if (m_stop() || TickCount() - start >= timeoutMs)
            return false;
    }
    return true;
}

std::optional<std::string> CHttpDownload::RedirectTarget(const std::string& address) const
{
    const std::optional<DWORD> status = StatusCode();
    if (!status || std::ranges::find(kRedirects, *status) == std::end(kRedirects))
        return std::nullopt;
    const std::optional<std::string> location = QueryText(m_handles.request.get(), HTTP_QUERY_LOCATION);
    if (!location)
        return std::nullopt;

    std::string target(INTERNET_MAX_URL_LENGTH, '\0');
    DWORD size = static_cast<DWORD>(target.size());
    if (!InternetCombineUrlA(address.c_str(), location->c_str(), target.data(), &size, ICU_NO_ENCODE))
        return std::nullopt;
    target.resize(size);
    return target;
}

std::optional<DWORD> CHttpDownload::StatusCode() const
{
    DWORD value = 0;
    DWORD size = sizeof value;
    if (!m_handles.request || !HttpQueryInfoA(m_handles.request.get(), HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER,
                                              &value, &size, nullptr))
        return std::nullopt;
    return value;
}

void CHttpDownload::Close()
{
    m_call = nullptr;
    if (std::exchange(m_readOut, false) || !m_handles.request)
        return m_handles.Close();
    try
    {
        std::thread([handles = std::exchange(m_handles, {})]() mutable { handles.Close(); }).detach();
    }
    catch (const std::system_error&)
    {
        // Then the handles went with the call that was given up: they are closed here, once the system lets them go.
    }
}
