/*
 * Splits the input into tokens under two keys and parses each token as a number.
 */
#include "common/base/Installation.h"
#include "common/base/Text.h"
#include "common/base/TextTokenizer.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CTextTokenizer tokenizer;
    for (const std::string_view key : {std::string_view(), kInstallation.textKey})
    {
        // The result is ignored: asking for tokens must also work after a failed open.
        tokenizer.OpenBytes(Bytes(data, data + size), key);
        while (const auto token = tokenizer.NextToken())
        {
            // No token may exceed the limit or contain a zero byte.
            if (token->size() > CTextTokenizer::kMaxTokenSize || token->find('\0') != std::string_view::npos)
                std::abort();
            ParseInt(*token);
            ParseFloat(*token);
        }
    }
    return 0;
}
