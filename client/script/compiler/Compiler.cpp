#include "client/script/compiler/Compiler.h"

#include "client/script/compiler/Generator.h"
#include "client/script/compiler/ParseContext.h"
#include "client/script/Diagnostics.h"
#include "client/script/Messages.h"

namespace script
{
namespace
{

HiddenOffsets ScriptGenerate(CParseContext& context, CCodeList& code)
{
    CGenerator generator(context.Symbols(), code);
    generator.GenerateProgram(*context.Program());
    return generator.GetHiddenOffsets();
}

Image BuildImage(CCodeList& code, const CSymbolTable& symbols, HiddenOffsets hidden)
{
    Image image = {.dataSize = symbols.GetDataSize(), .hidden = hidden};
    image.constants.resize(symbols.GetConstantSize());
    symbols.WriteConstants(image.constants);

    const uint32_t codeSize = code.AssignAddresses(0);
    image.code.reserve(codeSize);
    if (code.Emit(image.code, image.fixups) != codeSize)
        ReportSystemError(message::kCodeSizeDiffers);

    for (const auto& [function, ops] : code.Functions())
        image.functions.push_back({function->name, function->signature, code.AddressOf(*function)});
    return image;
}

} // namespace

std::optional<Image> Compile(std::string_view source)
{
    CParseContext context;
    ScriptParse(context, source);
    if (!context.Program())
        return std::nullopt;

    CCodeList code;
    const HiddenOffsets hidden = ScriptGenerate(context, code);
    return BuildImage(code, context.Symbols(), hidden);
}

} // namespace script
