#include "client/script/Script.h"

#include "client/script/compiler/Compiler.h"
#include "client/script/Diagnostics.h"
#include "client/script/FatalEnd.h"
#include "client/script/Messages.h"
#include "client/script/runtime/VirtualMachine.h"
#include "common/base/File.h"
#include "common/base/Text.h"

#include <cstdlib>

using namespace script;

namespace
{

template <class Action>
auto ExitOnFatalError(Action action)
{
    try
    {
        return action();
    }
    catch (const CFatalError& error)
    {
        Report(error.what());
        EndOnFatalError(EXIT_FAILURE);
    }
}

std::optional<Image> LoadImageFile(const std::string& path)
{
    std::optional<Bytes> bytes = ReadWholeFile(path);
    if (!bytes)
        throw CFatalError(message::kImageNotFound + path);

    ScrambleImage(*bytes);
    std::optional<Image> image = ReadImage(*bytes);
    if (!image)
        ReportSystemError("Damaged script image : " + path);
    return image;
}

std::optional<Image> CompileFile(const std::string& path)
{
    const std::optional<Bytes> source = ReadWholeFile(path);
    return source ? Compile(AsText(*source)) : std::nullopt;
}

std::optional<Image> OpenImage(const std::string& path)
{
    if (!OpenFileStream(path, "rb"))
        throw CFatalError("Cannot open file : " + path);

    const std::string lowerPath = ToLower(path);
    if (lowerPath.find(".mcf") != std::string::npos)
        return LoadImageFile(path);
    if (lowerPath.find(".dat") != std::string::npos)
        return CompileFile(path);
    return std::nullopt;
}

} // namespace

void ScriptCloser::operator()(CVirtualMachine* machine) const
{
    delete machine;
}

ScriptHandle ScriptOpen(const std::string& path)
{
    return ExitOnFatalError([&] {
        const std::optional<Image> image = OpenImage(path);
        return ScriptHandle(image ? new CVirtualMachine(*image) : nullptr);
    });
}

void ScriptRegisterFunction(const ScriptHandle& handle, NativeFunction function, std::string_view name)
{
    ExitOnFatalError([&] { handle->RegisterFunction(std::move(function), name); });
}

int ScriptRun(const ScriptHandle& handle)
{
    return ExitOnFatalError([&] { return handle->Execute(); });
}

void ScriptClose(ScriptHandle& handle)
{
    handle.reset();
}
