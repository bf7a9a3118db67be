#pragma once

#include <string>
#include <string_view>

/// In the order of the lines of "Message.dat".
enum class Message
{
    SelectServer,
    AlreadyRunning,
    RestartToUpdate,
    RetryConnection,
    NoPatchInfo,
    NotInstalled,
    FileCheckBusy,
    ConfirmFileCheck,
    Connecting,
    Connected,
    NoServerList,
    ReadingPatchCache,
    PatchFailed,
    NoNoticeInfo,
    FileCheckFailed,
    FileCheckDone,
};

/// Takes the texts from the folder's "Message.dat", line ends included, or the built-in ones when there is no such
/// file. A file with too few lines leaves the other texts empty.
void LoadLauncherMessages(std::string_view installFolder);

const std::string& GetLauncherMessage(Message message);
