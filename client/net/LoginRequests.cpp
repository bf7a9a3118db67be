/*
 * Resets the socket's stored game server, picks the link by its slot and hands the fields to the
 * packet builder. The socket argument serves only for the reset, as AuthLink and GameLink look up
 * the global instance.
 */
#include "client/net/LoginRequests.h"

#include "client/net/ClientSocket.h"
#include "client/net/protocol/AuthPackets.h"
#include "client/net/protocol/EntryPackets.h"
#include "common/platform/Win32.h"

bool SendAuthAccount(CClientSocket& socket, std::string_view accountName, std::string_view passwordField,
                     uint32_t clientVersion, uint16_t loginFlags)
{
    socket.SetGameServer({});
    const AuthAccountRequest request{
        .accountName = accountName,
        .passwordField = passwordField,
        .volumeSerial = GetVolumeSerial('C'),
        .clientVersion = clientVersion,
        .loginFlags = loginFlags,
    };
    // Resolves to the overload that takes a CRequestSink, so this is no recursion.
    return SendAuthAccount(AuthLink(), request);
}

bool SendCharLogin(CClientSocket& socket, uint32_t accountId, CreatureId characterId, uint32_t userId)
{
    socket.SetGameServer({});
    return SendCharLogin(GameLink(), accountId, characterId, userId);
}

uint32_t GetVolumeSerial(char driveLetter)
{
    const char root[] = {driveLetter, ':', '\\', '\0'};
    DWORD serial = 0;
    return GetVolumeInformationA(root, nullptr, 0, &serial, nullptr, nullptr, nullptr, 0) ? serial : 0;
}
