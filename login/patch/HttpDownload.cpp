#include "login/patch/HttpDownload.h"

// InternetOpenUrl would do all of this, but gives no chance to set the time-out on the request, where Wine needs it.
CHttpDownload::CHttpDownload(HINTERNET session, const std::string& address, DWORD timeoutMs)
{
    // A length without a buffer asks for a pointer into the address.
    URL_COMPONENTSA parts{.dwStructSize = sizeof parts, .dwHostNameLength = 1, .dwUrlPathLength = 1};
    if (!InternetCrackUrlA(address.c_str(), 0, 0, &parts) || !parts.lpszHostName ||
        (parts.nScheme != INTERNET_SCHEME_HTTP && parts.nScheme != INTERNET_SCHEME_HTTPS))
        return;

    const std::string host(parts.lpszHostName, parts.dwHostNameLength);
    const DWORD flags = INTERNET_FLAG_HYPERLINK | (parts.nScheme == INTERNET_SCHEME_HTTPS ? INTERNET_FLAG_SECURE : 0);
    m_connection.reset(
        InternetConnectA(session, host.c_str(), parts.nPort, nullptr, nullptr, INTERNET_SERVICE_HTTP, 0, 0));
    m_request.reset(
        HttpOpenRequestA(m_connection.get(), "GET", parts.lpszUrlPath, nullptr, nullptr, nullptr, flags, 0));
    if (m_request &&
        !(InternetSetOptionA(m_request.get(), INTERNET_OPTION_RECEIVE_TIMEOUT, &timeoutMs, sizeof timeoutMs) &&
          HttpSendRequestA(m_request.get(), nullptr, 0, nullptr, 0)))
        m_request.reset();
}

std::optional<ByteView> CHttpDownload::Read(MutableByteView buffer) const
{
    DWORD size = 0;
    if (!InternetReadFile(m_request.get(), buffer.data(), static_cast<DWORD>(buffer.size()), &size))
        return std::nullopt;
    return buffer.first(size);
}

std::optional<DWORD> CHttpDownload::QueryNumber(DWORD what) const
{
    DWORD value = 0;
    DWORD size = sizeof value;
    if (!m_request || !HttpQueryInfoA(m_request.get(), what | HTTP_QUERY_FLAG_NUMBER, &value, &size, nullptr))
        return std::nullopt;
    return value;
}
