#pragma once

#include "common/base/Bytes.h"
#include "common/platform/Handles.h"

#include <functional>
#include <optional>
#include <string>
#include <wininet.h>

using InternetHandle = UniqueResource<HINTERNET, InternetCloseHandle>;

/// One GET request to an http or https address, sent by the constructor.
///
/// A server cannot keep it waiting for longer than the time-out at any step, nor send it round in redirects, and the
/// caller can give up at any moment: it is asked every few milliseconds while the download waits, and the download
/// then fails at once, even while the server is in the middle of its headers.
///
/// Nor can a server hold it when it is let go: the system reads out the rest of an answer before it closes the request,
/// for as long as the server goes on sending. So a request that was not read to its end is closed on a thread of its
/// own, which nothing waits for; and each request has a session of its own, so that this closing shares nothing with
/// the requests that follow.
class CHttpDownload
{
public:
    /// True gives up.
    using StopTest = std::function<bool()>;

    /// A session whose requests never block their caller: they are carried out by the system's own threads, and a
    /// download waits for them in short steps. Null when it cannot be opened.
    static InternetHandle OpenSession();

    /// A request may be redirected this many times; the next redirect fails it.
    static constexpr int kMaxRedirects = 5;

    /// The server has `timeoutMs` to answer with its headers, and then as long for each piece of the file.
    CHttpDownload(const std::string& address, DWORD timeoutMs, StopTest stop);
    ~CHttpDownload();
    CHttpDownload(const CHttpDownload&) = delete;
    CHttpDownload& operator=(const CHttpDownload&) = delete;

    /// Whether the server answered with the file.
    bool Found() const;
    std::optional<uint64_t> ContentLength() const;

    /// What has arrived, at most the size of `buffer`: this waits for the next bytes but not for the buffer to fill.
    /// Empty at the end; nothing on failure.
    std::optional<ByteView> Read(MutableByteView buffer);

private:
    class CCall;

    /// The handles of one request. The system closes a handle's children with it, so they are closed child first, also
    /// when they are destroyed.
    struct Handles
    {
        InternetHandle session;
        InternetHandle connection;
        InternetHandle request;

        void Close()
        {
            request.reset();
            connection.reset();
            session.reset();
        }
    };

    /// False when the request could not be made or sent.
    bool Send(const std::string& address);
    /// Waits for the call that has just reported ERROR_IO_PENDING to complete. False when it has not within
    /// `timeoutMs`, or when the caller gave up meanwhile.
    bool AwaitPending(DWORD timeoutMs) const;
    /// The absolute address of a redirect's target; nothing when the answer is not a redirect.
    std::optional<std::string> RedirectTarget(const std::string& address) const;
    std::optional<DWORD> StatusCode() const;
    void Close();

    const DWORD m_timeoutMs;
    const StopTest m_stop;
    Handles m_handles;
    /// The answer was read to its end, so that closing it reads nothing more.
    bool m_readOut = false;
    /// Owned by the request's handle: the system frees it when it has closed the handle, which may be long after this
    /// download gave up on it.
    CCall* m_call = nullptr;
};
