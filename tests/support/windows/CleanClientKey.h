#pragma once

#include "common/platform/Registry.h"

namespace test
{
/// The programs' registry key does not exist when one of these is made, nor after it is gone.
class CCleanClientKey
{
public:
    CCleanClientKey() { Remove(); }
    ~CCleanClientKey() { Remove(); }
    CCleanClientKey(const CCleanClientKey&) = delete;

private:
    static void Remove() { RegDeleteTreeA(HKEY_LOCAL_MACHINE, kClientKeyPath); }
};
} // namespace test
