#pragma once

#include "common/base/Bytes.h"
#include "common/platform/Handles.h"

#include <optional>
#include <string>
#include <wininet.h>

using InternetHandle = UniqueResource<HINTERNET, InternetCloseHandle>;

/// One GET request to an http or https address, sent by the constructor.
class CHttpDownload
{
public:
    /// The request, or a later read, fails when the server stays silent for `timeoutMs`.
    CHttpDownload(HINTERNET session, const std::string& address, DWORD timeoutMs);

    /// Whether the server answered with the file.
    bool Found() const { return QueryNumber(HTTP_QUERY_STATUS_CODE) == DWORD{HTTP_STATUS_OK}; }
    std::optional<DWORD> ContentLength() const { return QueryNumber(HTTP_QUERY_CONTENT_LENGTH); }

    /// The part of `buffer` that was filled: empty at the end, and nothing on failure.
    std::optional<ByteView> Read(MutableByteView buffer) const;

private:
    std::optional<DWORD> QueryNumber(DWORD what) const;

    InternetHandle m_connection;
    InternetHandle m_request;
};
