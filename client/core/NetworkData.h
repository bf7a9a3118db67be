#pragma once

// What the client knows of its account and its links: filled by the packet handlers, read by nearly every request.
// Beside it, defined in GameRequests.cpp: three item requests, the window tests of the in-game scene, the exchange
// window's driver, the switch to keyboard control and two text lookups that several windows use.

#include "client/gamedata/ServerProfile.h"
#include "client/net/protocol/AuthPackets.h"
#include "client/net/protocol/CampPackets.h"
#include "client/net/protocol/CastlePackets.h"
#include "client/net/protocol/ChatPackets.h"
#include "client/net/protocol/ExchangePackets.h"
#include "client/net/protocol/MovePackets.h"
#include "client/net/protocol/WireTypes.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class CSlotItem;

/// The last own move that went out, so that an unchanged one is sent only once a second.
struct OwnMoveCache
{
    PackedPosition position{};
    uint32_t time = 0; ///< Multimedia timer.
    uint8_t upperAction = 0;
    uint8_t lowerAction = 0;
    bool valid = false;
};

/// The account, as the authentication link learned it.
struct NetAccount
{
    uint32_t accountId = 0;
    uint32_t userId = 0;     ///< From the user-login reply; goes back in CharLogin.
    uint16_t userLevel = 0;  ///< 0 for players; 2 and more are privileged.
    uint8_t serverGroup = 0; ///< Of the account reply.
    BillingKind billingKind{};
    uint8_t billingDetail = 0;
    std::array<uint8_t, 2> loginBytes{};
    /// Typed at login or taken from "UserID"; at most 23 bytes.
    std::string accountName;
};

/// Where the client plays.
/// The zone that a warp of kind 1 enters keeping the zone it left as `NetZone::zoneValue`; a respawn there leads back
/// to that zone.
constexpr int32_t kReturnZone = 100;

struct NetZone
{
    int32_t zone = 0;      ///< The current game server's zone.
    int32_t zoneValue = 0; ///< The zone to enter after the character select; also the zone left for a battle ground.
    int32_t channel = 0;
    uint8_t serverKind = 0; ///< The character-select reply's zone byte.
    ChannelValues channels{};
    uint16_t openChannels = 0;
    uint16_t zoneMoveValue = 0;
    int32_t warpMark = 0;
    int32_t positionChangeRequested = 0;
};

/// The one network-data object. The application makes it after the language script has run; every request builder
/// reaches it through `GetNetworkData()`. The service type, server type and feature mask are the server profile's.
/// Main thread only.
class CNetworkData
{
public:
    /// Respawn requested, logout sent: the player's module does nothing meanwhile.
    static constexpr int32_t kActionRespawn = 2;
    static constexpr int32_t kActionLogout = 5;
    static constexpr int32_t kChatCooldown = 15000;
    static constexpr size_t kAccountNameLimit = kAccountNameSize - 1;

    /// Stores the profile and installs itself when none is installed; the feature mask is the standard one for
    /// service types 0 to 4.
    CNetworkData(int32_t serviceType, ServerType serverType, std::string_view serviceName);
    ~CNetworkData();
    CNetworkData(const CNetworkData&) = delete;
    CNetworkData& operator=(const CNetworkData&) = delete;

    int32_t GetServiceType() const { return GetServerProfile().serviceType; }
    ServerType GetServerType() const { return GetServerProfile().serverType; }
    uint32_t GetFeatureMask() const { return GetServerProfile().featureMask; }

    /// Fills the world's entries of the character callback table: own move, respawn, own creature, own attack and
    /// skill-effect change.
    void InstallGameCallbacks();
    /// True when sent or handled. `extra` is the language of kinds 0, 7, 11 and 17.
    bool SendChat(std::string_view target, std::string_view text, ChatKind kind, uint16_t extra);
    /// The social action's result, or 0 when the command is no emote. Case-sensitive.
    int HandleEmote(std::string_view command);

    /// Counts the chat cooldowns down by the game tick's milliseconds.
    void UpdateChatCooldowns(int32_t milliseconds);

    /// Typed at login; cleared at start-up and never written anywhere. At most 35 bytes.
    const std::string& GetPassword() const { return m_password; }
    void SetPassword(std::string_view password);
    /// Overwrites the text before it is released.
    void ClearPassword();

    NetAccount account;
    NetZone zone;
    CreatureId ownCharacterId = 0; ///< While riding, the vehicle's.
    int32_t loginValue = 0;
    int32_t charLoginValue = 0;
    int32_t gameProcessValue = 0;
    int32_t lastError = 0; ///< Error word of the last parsed reply.
    int32_t actionState = 0;
    int32_t awaitedReplyLock = 0; ///< Keyboard control does nothing while not 0.
    /// One item move at a time: set when a take request goes out, cleared by the item replies.
    bool itemMoveMark = false;
    int32_t shoutCooldown = 0;
    int32_t gameMasterCooldown = 0;
    OwnMoveCache lastMove;

private:
    std::string m_password;
};

/// The installed network data; one must be installed.
CNetworkData& GetNetworkData();
/// Null while none is installed.
CNetworkData* FindNetworkData();
/// Null uninstalls.
void SetNetworkData(CNetworkData* data);
/// The own character's identifier; 0 while no network data is installed.
CreatureId OwnCharacterId();

// Item requests. Each is true when its request went out.

/// The own character goes first, whatever the request names.
bool RequestTakeMaterial(CharTakeMaterialRequest request);
bool RequestTakeCastleJewel(CharTakeCastleJewelRequest request);
/// Sends the pick-up of a ground item less than 300 units away in the horizontal plane.
bool RequestPickUpNear(int32_t fieldItemId);

// Window tests of the in-game scene; false without it.

bool IsShopOrStallWindowOpen();
/// Whether a window whose line of the scene's window table has the `Busy` trait is shown.
bool IsAnyGameWindowOpen();
bool IsExchangeWindowOpen();

void HandleExchangeWindowCmd(CreatureId character, ExchangeCommand command);

/// In mouse control only: switches to keyboard control, prints text 141 and plays the interface-switch effect.
void SetKeyboardControlType();

/// "Unknown" for a zone without a name.
std::string GetZoneNameText(uint8_t zone);
/// The names of the servers of a unified group stand in the texts from this one ("Ashmoor") on: the integration kinds 1
/// to 6, and the rows of the character slot window's server list.
constexpr int kFirstIntegrationServerText = 3382;
std::string GetIntegrationKindText(int32_t kind);
