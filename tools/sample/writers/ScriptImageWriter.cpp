/*
 * Compiles script source to an image and lays that image out as the bytes of a file.
 * CompileScriptImage chains the two steps, and a failed compilation throws before anything is
 * written. Compilation borrows the process-wide error handler, so calls to CompileScript take
 * turns under a lock.
 */
#include "tools/sample/writers/ScriptImageWriter.h"

#include "client/script/compiler/Compiler.h"
#include "client/script/Diagnostics.h"
#include "client/script/Script.h"
#include "common/base/ByteWriter.h"

#include <mutex>
#include <stdexcept>
#include <utility>

namespace sample
{
namespace
{
template <class List>
uint32_t CountOf(const List& list)
{
    return static_cast<uint32_t>(list.size());
}
} // namespace

Bytes WriteScriptImage(const script::Image& image)
{
    const script::CRelocTable& fixups = image.fixups;
    CByteWriter out;
    // All three counts come before the first table, in the same order as the tables, so the two
    // lines must change together.
    out.U32(CountOf(fixups.DataFixups())).U32(CountOf(fixups.ConstFixups())).U32(CountOf(fixups.BuiltinFixups()));
    out.Values(fixups.DataFixups()).Values(fixups.ConstFixups()).Values(fixups.BuiltinFixups());

    out.U32(image.dataSize).U32(CountOf(image.constants)).U32(CountOf(image.code));
    out.Bytes(image.constants).Bytes(image.code);

    out.U32(CountOf(image.functions));
    // A name has no length in front of it; the end marker closes it, so a name must not contain
    // that byte.
    for (const script::FunctionEntry& function : image.functions)
        out.Text(function.name).U8(script::kImageNameEnd).U32(function.signature.word).U32(function.codeOffset);
    out.Value(image.hidden);

    Bytes bytes = out.Take();
    // Scrambling covers the finished bytes, counts included, so it must stay the last step.
    script::ScrambleImage(bytes);
    return bytes;
}

script::Image CompileScript(std::string_view source)
{
    // There is one error handler for the process, and recipes run side by side.
    static std::mutex mutex;
    const std::scoped_lock lock(mutex);

    std::string messages;
    const auto collect = [&](const char* message) { messages += std::string(message) + '\n'; };
    // The handler refers to the local `messages`, so it must not stay installed after this
    // function returns.
    ScriptErrorHandler previous = ScriptSetErrorHandler(collect);
    std::optional<script::Image> image;
    try
    {
        image = script::Compile(source);
    }
    catch (const script::CFatalError& error)
    {
        // A fatal error joins the collected messages instead of leaving at once, so the previous
        // handler is put back before the caller sees an exception.
        collect(error.what());
    }
    ScriptSetErrorHandler(std::move(previous));

    if (!image || !messages.empty())
        throw std::runtime_error(messages);
    return std::move(*image);
}

Bytes CompileScriptImage(std::string_view source)
{
    return WriteScriptImage(CompileScript(source));
}
} // namespace sample
