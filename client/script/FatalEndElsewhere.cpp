#include "client/script/FatalEnd.h"

#include <cstdlib>

void EndOnFatalError(int code)
{
    std::_Exit(code);
}
