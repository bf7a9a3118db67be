/*
 * Counts the textures made in one frame of the party and community windows while their data stays
 * the same. A fixture sets the global game state, fills in a party and friends, and only then
 * makes and shows the windows. The benchmark runs its timed frames, counts one unchanged frame,
 * then renames a member and counts again to prove that the counter notices a rebuild.
 */
#include "benchmarks/support/Frames.h"
#include "benchmarks/support/Target.h"
#include "benchmarks/support/WindowFrame.h"
#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/core/SocialRequestState.h"
#include "client/game/creature/CreatureManager.h"
#include "client/ui/chat/ChatDlg.h"
#include "client/ui/community/CommunityDlg.h"
#include "client/ui/community/CommunityPartyPanel.h"
#include "client/ui/community/ContactPanel.h"
#include "client/ui/community/PartyDlg.h"
#include "common/base/Format.h"
#include "tests/support/graphics/TestDevice.h"
#include "tests/support/gui/GUIDriver.h"
#include "tests/support/gui/SampleTexts.h"

#include <memory>

namespace
{
/// The party window and the community window open on a party of ten and a page of friends.
struct Social
{
    Social()
    {
        SetSocialRequestState(&social);
        SetGameData(&game);
        SetNetworkData(&network);
        SetCreatureMgr(&creatures);
        // The same id as the first member and the leader below, so the player's own character
        // leads the party.
        network.ownCharacterId = 100;
        network.zone.zone = 1;
        game.status.character.profile.name = "Member0";
        CharPartyInfoReply party{.partyId = 1, .leaderId = 100};
        for (uint32_t i = 0; i < 10; ++i)
            party.members.push_back({.name = Format("Member%d", static_cast<int>(i)),
                                     .id = 100 + i,
                                     .place = {i % 3 == 2 ? 0x02000000u : 0x01000000u},
                                     .classId = 2,
                                     .level = 30});
        game.status.SetParty(party);
        for (uint32_t i = 0; i < 21; ++i)
            game.status.GetFriends().Add({.id = 500 + i,
                                          .flags = i % 2,
                                          .name = Format("Friend%d", static_cast<int>(i)),
                                          .classId = 3,
                                          .level = 12,
                                          .presence = 0x01000000});
        chat = std::make_unique<CChatDlg>(0, 470, 1);
        community = std::make_unique<CCommunityDlg>();
        partyWindow = std::make_unique<CPartyDlg>();
        community->Show(true);
        partyWindow->Show(true);
        community->GetPartyPanel().UpdateList();
        community->GetPartyPanel().UpdateButtons();
        community->GetFriendPanel().RefreshPage();
    }

    ~Social()
    {
        // The windows go while the global pointers are still set. Left to the members' own
        // destruction, they would go after this body, with those pointers already null.
        partyWindow.reset();
        community.reset();
        chat.reset();
        SetCreatureMgr(nullptr);
        SetNetworkData(nullptr);
        SetGameData(nullptr);
        SetSocialRequestState(nullptr);
    }

    // Members are destroyed in reverse order, so the device, declared first, outlives the others.
    test::CTestDevice device{{.width = 800, .height = 600}};
    test::CGUIDriver gui;
    test::CSampleTexts texts;
    CSocialRequestState social;
    CGameData game;
    CNetworkData network{0, ServerType::Normal, "bench"};
    CCreatureManager creatures;
    // The three windows stay empty until the constructor's body has set the globals and filled the
    // game data.
    std::unique_ptr<CChatDlg> chat;
    std::unique_ptr<CCommunityDlg> community;
    std::unique_ptr<CPartyDlg> partyWindow;
};

/// The party window rebuilds its rows every frame; with nothing changed that must make no texture.
void UnchangedPartyFrame(benchmark::State& state)
{
    Social social;
    const auto frame = [] { bench::UpdateAndDrawWindows(); };
    const auto textures = [](const auto& draw) { return test::DeviceUseOf(draw); };
    // The timed frames come before the counted one, so textures made when the windows are first
    // drawn stay out of the count.
    bench::RunFrames(state, social.device, frame);
    const test::DeviceCounts calls = bench::InFrame(social.device, frame, textures);
    // A new name must make one, or the count proves nothing and the figure misses its target.
    social.game.status.GetPartyMembers()[1].name = "Renamed";
    const test::DeviceCounts changed = bench::InFrame(social.device, frame, textures);
    // With 0 textures unchanged and 2 after the renaming, the result is 0 and meets the target;
    // with none after the renaming it is 1e9, whatever the first count was.
    state.counters["textures"] = changed.textures > 0 ? static_cast<double>(calls.textures) : 1e9;
}

BENCHMARK(UnchangedPartyFrame);

const bench::Target kPartyTextures("Textures created in a frame of the unchanged party and community windows",
                                   bench::Counter("UnchangedPartyFrame", "textures"), 0);
} // namespace
