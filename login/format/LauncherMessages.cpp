#include "login/format/LauncherMessages.h"

#include "common/base/File.h"
#include "common/base/Text.h"

#include <array>

namespace
{
constexpr size_t kMaxLineSize = 1023;

using Messages = std::array<std::string, 16>;

Messages BuiltInMessages()
{
    return {"Select a server.",
            "Launcher is already running.",
            "Please restart launcher in order to update.",
            "Failed to connect to login server. Try again ?",
            "Failed to get Patchinfo file.",
            "Program is not installed correctly.",
            "Cannot perform filecheck. File check in progress.",
            "Proceed file check ?",
            "Connecting to Login Server",
            "Connected to Login Server successfully",
            "Failed to Get Server List",
            "Reading Patch info cache",
            "Failed to apply patch. Error occured during patch process.",
            "Failed to receive NoticeInfo.dat",
            "Error occured during file check.",
            "File check completed successfully."};
}

/// As a text stream reads it: each "\r\n" is one "\n".
std::string WithPlainLineEnds(std::string_view text)
{
    std::string plain;
    for (size_t at = 0; at < text.size(); ++at)
    {
        if (text.substr(at, 2) != "\r\n")
            plain += text[at];
    }
    return plain;
}

Messages ParseMessages(std::string_view file)
{
    const std::string plain = WithPlainLineEnds(file);
    std::string_view text = plain;
    Messages messages;
    for (std::string& message : messages)
    {
        const size_t end = text.find('\n');
        message = CutText(text.substr(0, end == text.npos ? end : end + 1), kMaxLineSize);
        text.remove_prefix(message.size());
    }
    return messages;
}

Messages g_messages = BuiltInMessages();
} // namespace

void LoadLauncherMessages(std::string_view installFolder)
{
    const auto file = ReadWholeFile(std::string(installFolder) + "\\Message.dat");
    g_messages = file ? ParseMessages(AsText(*file)) : BuiltInMessages();
}

const std::string& GetLauncherMessage(Message message)
{
    return g_messages[static_cast<size_t>(message)];
}
