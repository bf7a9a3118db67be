// The player's option file as the client writes it on its first start: the default record, so that a run which only
// reads the options leaves the install as it found it.

#include "client/core/format/ClientOptions.h"
#include "tools/sample/Recipe.h"

namespace sample
{
namespace
{
const Recipe kOptionFile([](CInstall& install) {
    const auto record = SerializeClientOptions(ClientOptions{});
    install.Write("ClientOption.dat", Bytes(record.begin(), record.end()));
});
} // namespace
} // namespace sample
