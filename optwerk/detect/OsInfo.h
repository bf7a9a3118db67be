#pragma once

#include "common/platform/Win32.h"

#include <optional>
#include <string>

enum class OsKind
{
    Other,
    Windows98,
    WindowsMe,
    Windows2000,
    WindowsXp,
};

struct OsInfo
{
    OSVERSIONINFOEXA version{};
    /// Whether the system answered the extended query, and so gave a product type and suite mask.
    bool extended = false;
    /// The registry's word for the product type, which stands in when it did not.
    std::optional<std::string> productType;

    /// The name and edition. Systems after Server 2003 have no name.
    std::string Text() const;
    OsKind GetOsKind() const;
};

/// All zeros when the system gives no version.
OsInfo DetectOs();
