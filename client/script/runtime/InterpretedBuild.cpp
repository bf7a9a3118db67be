// Left out of the 32-bit x86 build, which takes this function from native/.

#include "client/script/runtime/Interpreter.h"

namespace script
{

std::unique_ptr<IProcessor> MakeProcessor()
{
    return std::make_unique<CInterpreter>();
}

} // namespace script
