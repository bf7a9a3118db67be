/*
 * Turns shader text into a Direct3D 8 token stream, one line at a time. AssembleShader lowers the
 * case and hands each line, without its comment, to a CAssembler, which expects the version first
 * and then definitions and instructions. Instructions are looked up in the tables, counted against
 * the slot limits and written as an opcode token followed by one token per operand. Any fault is
 * thrown as a ShaderFault and ends the whole assembly in AssembleShader, which adds the line
 * number.
 */
#include "client/engine/graphics/format/shader/ShaderAssembler.h"

#include "client/engine/graphics/format/shader/ShaderInstructions.h"
#include "client/engine/graphics/format/shader/ShaderOperand.h"
#include "common/base/Text.h"

#include <algorithm>

namespace
{
// The minor version is added in the lowest bits, so vs.1.1 becomes 0xFFFE0101.
constexpr uint32_t kVertexVersion1 = 0xFFFE0100;
constexpr uint32_t kPixelVersion1 = 0xFFFF0100;
constexpr uint32_t kEndToken = 0x0000FFFF;
constexpr uint32_t kCoissue = 0x40000000;
constexpr uint32_t kSaturate = 0x00100000;

constexpr int kVertexSlots = 128;
constexpr int kPixelArithmeticSlots = 8;
constexpr int kPixelTextureSlots = 4;

struct ResultScale
{
    std::string_view suffix;
    uint32_t bits;
};

// The four bits from bit 24 are a signed power of two: 1 doubles, 2 quadruples, and 0xF, which is
// -1, halves.
constexpr ResultScale kResultScales[] = {{"_x2", 0x01000000}, {"_x4", 0x02000000}, {"_d2", 0x0F000000}};

void Require(bool condition, const char* fault)
{
    if (!condition)
        throw ShaderFault{fault};
}

/// Reads the suffixes of a pixel shader instruction, which go into its destination's token.
uint32_t ReadResultModifiers(CShaderScanner& in)
{
    uint32_t bits = 0;
    for (const ResultScale& scale : kResultScales)
    {
        // At most one scale is taken, and it has to come before "_sat": "_x2_sat" gives
        // 0x01100000, while in "_x2_x4" the second suffix stays unread.
        if (bits == 0 && in.Accept(scale.suffix))
            bits = scale.bits;
    }
    return bits | (in.Accept("_sat") ? kSaturate : 0);
}

// Holds the state of one shader. Statements must arrive in source order, because the slot counts
// and the pairing of an instruction depend on those before it. Finish moves the result out, so it
// is the last call.
class CAssembler
{
public:
    void ReadStatement(CShaderScanner in);
    AssembledShader Finish();

private:
    bool IsPixel() const { return m_shader.kind == ShaderKind::Pixel; }

    void ReadVersion(CShaderScanner& in);
    void ReadDefinition(CShaderScanner& in);
    void ReadInstruction(CShaderScanner& in, std::string_view name, bool coissued);
    void ReadOperands(CShaderScanner& in, const ShaderInstruction& instruction);
    void TakeSlots(const ShaderInstruction& instruction, bool coissued);
    void CheckReadPorts(const std::vector<ShaderRegister>& sources) const;

    AssembledShader m_shader;
    uint32_t m_minorVersion = 0;
    int m_arithmeticSlots = 0;
    int m_textureSlots = 0;
    // Whether the latest instruction was paired with the one before it, which leaves no room in
    // that slot for a third.
    bool m_slotIsShared = false;
};

void CAssembler::ReadStatement(CShaderScanner in)
{
    // Blank and comment lines are skipped before the version is asked for, so they may precede it.
    if (in.AtEnd())
        return;

    // ReadVersion writes the first token, so an empty stream means that no version has been read
    // yet.
    if (m_shader.tokens.empty())
        ReadVersion(in);
    else if (in.Accept("def"))
        ReadDefinition(in);
    else
    {
        const bool coissued = IsPixel() && in.Accept("+");
        ReadInstruction(in, in.Word(), coissued);
    }
    Require(in.AtEnd(), "unexpected text at the end of the line");
}

AssembledShader CAssembler::Finish()
{
    // Reached without a token when the source holds nothing but blank lines and comments.
    Require(!m_shader.tokens.empty(), "version expected");
    m_shader.tokens.push_back(kEndToken);
    return std::move(m_shader);
}

void CAssembler::ReadVersion(CShaderScanner& in)
{
    const std::string_view kind = in.Letters();
    Require(kind == "vs" || kind == "ps", "version expected");
    const auto minor = in.Accept(".1.") ? in.Number() : std::nullopt;
    Require(minor && *minor <= 1, "only versions 1.0 and 1.1 are supported");

    m_shader.kind = kind == "ps" ? ShaderKind::Pixel : ShaderKind::Vertex;
    m_minorVersion = *minor;
    m_shader.tokens.push_back((IsPixel() ? kPixelVersion1 : kVertexVersion1) | m_minorVersion);
}

void CAssembler::ReadDefinition(CShaderScanner& in)
{
    const auto next = [&in] {
        const auto value = in.Accept(",") ? in.Real() : std::nullopt;
        Require(value.has_value(), "four numbers expected");
        return *value;
    };
    // The braces matter: their items are evaluated from left to right, so the register is read
    // first and then the four numbers in order. Arguments in parentheses would have no such
    // guarantee. A register defined twice gets two entries.
    m_shader.constants.push_back({ReadShaderConstantIndex(in, m_shader.kind), {next(), next(), next(), next()}});
}

void CAssembler::ReadInstruction(CShaderScanner& in, std::string_view name, bool coissued)
{
    const ShaderInstruction* instruction = FindShaderInstruction(m_shader.kind, name);
    Require(instruction != nullptr, "unknown instruction");
    TakeSlots(*instruction, coissued);
    m_shader.tokens.push_back(instruction->opcode | (coissued ? kCoissue : 0));
    // Without operands, as for "nop", there is not even a destination to read.
    if (instruction->operands > 0)
        ReadOperands(in, *instruction);
}

void CAssembler::ReadOperands(CShaderScanner& in, const ShaderInstruction& instruction)
{
    // The suffixes stand before the destination in the text but belong in its token, so they are
    // kept until that token is written.
    const uint32_t modifiers = IsPixel() && !instruction.addressesTexture ? ReadResultModifiers(in) : 0;
    const ShaderOperand destination = ReadShaderDestination(in, m_shader.kind);
    Require(!instruction.addressesTexture || destination.target.type == ShaderRegisterType::AddressOrTexture,
            "texture register expected");
    m_shader.tokens.push_back(destination.token | modifiers);

    std::vector<ShaderRegister> sources;
    // Counts down over the sources, so 1 marks the last one. In a vertex shader's "sub r0, r1, c0"
    // that is c0, which is negated because the opcode is that of "add".
    for (int left = instruction.operands - 1; left > 0; --left)
    {
        Require(in.Accept(","), "too few operands");
        const ShaderOperand source = ReadShaderSource(in, m_shader.kind, instruction.negatesLast && left == 1);
        Require(!source.target.relative || m_minorVersion > 0, "relative addressing needs vs.1.1");
        m_shader.tokens.push_back(source.token);
        // A register read twice needs one port: "mul r0, c0, c0" passes in a vertex shader, "mul
        // r0, c0, c1" does not.
        if (std::find(sources.begin(), sources.end(), source.target) == sources.end())
            sources.push_back(source.target);
    }
    CheckReadPorts(sources);
}

void CAssembler::TakeSlots(const ShaderInstruction& instruction, bool coissued)
{
    if (coissued)
    {
        // A paired instruction takes no slot of its own but shares that of the arithmetic before
        // it. After "mul" and "+add", a further "+mov" is refused because the slot is already
        // shared.
        Require(!instruction.addressesTexture && m_arithmeticSlots > 0 && !m_slotIsShared, "nothing to pair with");
    }
    else if (instruction.addressesTexture)
    {
        // Arithmetic ends the texture addressing part for good, as its count never goes down.
        Require(m_arithmeticSlots == 0, "texture addressing after arithmetic");
        m_textureSlots += instruction.slots;
        Require(m_textureSlots <= kPixelTextureSlots, "too many instructions");
    }
    else
    {
        m_arithmeticSlots += instruction.slots;
        Require(m_arithmeticSlots <= (IsPixel() ? kPixelArithmeticSlots : kVertexSlots), "too many instructions");
    }
    // Set for unpaired instructions too, so that each new slot can be shared again.
    m_slotIsShared = coissued;
}

/// `sources` are the different registers that one instruction reads.
void CAssembler::CheckReadPorts(const std::vector<ShaderRegister>& sources) const
{
    const auto count = [&](ShaderRegisterType type) {
        return std::count_if(sources.begin(), sources.end(), [&](const auto& source) { return source.type == type; });
    };

    // Temporary registers are not counted below. A vertex shader cannot read its address register
    // as a source, so the texture check matters to pixel shaders alone.
    const int ports = IsPixel() ? 2 : 1;
    Require(count(ShaderRegisterType::Constant) <= ports, "too many constant registers in one instruction");
    Require(count(ShaderRegisterType::Input) <= ports, "too many input registers in one instruction");
    Require(count(ShaderRegisterType::AddressOrTexture) <= ports, "too many texture registers in one instruction");
}

/// Removes the first line from `text` and returns it without its comment.
std::string_view TakeStatement(std::string_view& text)
{
    const std::string_view line = text.substr(0, text.find('\n'));
    // The last line may lack a line break, and removing one character more than the text has would
    // be undefined.
    text.remove_prefix(std::min(line.size() + 1, text.size()));
    // A mark that is missing is found at npos, the greatest value, so the minimum picks the
    // earlier mark or else the whole line.
    return line.substr(0, std::min(line.find(';'), line.find("//")));
}
} // namespace

std::optional<AssembledShader> AssembleShader(std::string_view source, std::string* error)
{
    // The scanners look into this string, so it has to outlive them. The instruction and register
    // tables are in lower case.
    const std::string lowerCase = ToLower(source);
    // Declared outside the try block for the handler's sake. It goes up after a statement has been
    // read, so a fault finds the number of its own line.
    int line = 1;
    try
    {
        CAssembler assembler;
        for (std::string_view rest = lowerCase; !rest.empty(); ++line)
            assembler.ReadStatement(CShaderScanner(TakeStatement(rest)));
        return assembler.Finish();
    }
    catch (const ShaderFault& fault)
    {
        if (error)
            *error = "line " + std::to_string(line) + ": " + fault.text;
        return std::nullopt;
    }
}
