#include "benchmarks/support/InTurn.h"
#include "benchmarks/support/Target.h"
#include "benchmarks/world_frame/FileOpenCounter.h"
#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/core/SocialRequestState.h"
#include "client/engine/graphics/DataPaths.h"
#include "client/engine/graphics/device/DeviceStates.h"
#include "client/engine/graphics/input/InputState.h"
#include "client/game/creature/CharData.h"
#include "client/game/creature/CharDataManager.h"
#include "client/game/creature/CreatureManager.h"
#include "client/gui/core/GUIManager.h"
#include "client/gui/list/GUIListBox.h"
#include "client/gui/text/FontManager.h"
#include "client/ui/chat/ChatDlg.h"
#include "client/ui/hud/DlgControl.h"
#include "client/ui/hud/HelpDlg.h"
#include "client/ui/hud/StatusDlg.h"
#include "client/ui/largemap/LargeMapDlg.h"
#include "client/ui/minimap/MiniMapDlg.h"
#include "client/ui/notice/NoticeMgr.h"
#include "client/ui/notice/NoticeView.h"
#include "client/ui/ranking/RankingDlg.h"
#include "common/base/File.h"
#include "tests/support/Environment.h"
#include "tests/support/graphics/TestDevice.h"
#include "tests/support/gui/GUIDriver.h"
#include "tests/support/gui/SampleTexts.h"

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace
{
/// The head-up windows of the world, each showing something, on the sample install.
struct Hud
{
    Hud()
    {
        SetSocialRequestState(&social);
        const std::string install = test::SampleInstall();
        chat = std::make_unique<CChatDlg>(0, 470, 1);
        status = std::make_unique<CStatusDlg>(0, 0, 2);
        bar = std::make_unique<CDlgControl>(555, 559, 0);
        help = std::make_unique<CHelpDlg>();
        ranking = std::make_unique<CRankingDlg>();
        // The mini map stands outside the sample zone, where every tile falls back to the plain picture, among a few
        // creatures; the large map shows the zone with the player's arrow.
        SetDataPaths(install);
        GetDataPaths().WideTexturePath = install + "\\Texture\\WideTexture\\Zone8";
        SetCreatureMgr(&creatures);
        network.zone.zone = 8;
        for (uint32_t id = 1; id <= 20; ++id)
        {
            creatures.AddCreatureData(id, {-200000.0f + 900 * id, 0, -200000.0f + 700 * (id % 5)});
            auto record = std::make_unique<CharData>();
            record->id = id;
            creatures.GetCharDataMgr().Add(std::move(record));
        }
        creatures.SetControlledCreature(creatures.GetCreature(1));
        miniMap = std::make_unique<CMiniMapDlg>(660, 0, 2);
        largeMap = std::make_unique<CLargeMapDlg>();
        largeMap->ReloadZoneMap();
        for (CGUIWindow* window :
             std::initializer_list<CGUIWindow*>{chat.get(), status.get(), bar.get(), miniMap.get(), largeMap.get()})
            window->Show(true);
        for (int i = 0; i < 30; ++i)
            chat->AddMessage("Ann : a line of chat number " + std::to_string(i), 0, ChatType::kNormal);
        CNoticeMgr::GetInstance().AddNotice("The gates open at dusk.\\nBring your guild.", NoticeColour::kNormal,
                                            1.0e9f, false);
    }

    ~Hud()
    {
        chat.reset();
        status.reset();
        bar.reset();
        help.reset();
        ranking.reset();
        miniMap.reset();
        largeMap.reset();
        SetCreatureMgr(nullptr);
        // The notice view belongs to the program and outlives this device: what it drew goes with the device.
        GetNoticeView().Clear();
        CNoticeMgr::DestroyInstance();
        SetSocialRequestState(nullptr);
    }

    /// A frame of the in-game scene's windows: their update, the notices, the drawing.
    void Frame()
    {
        bool handled = false;
        bool over = false;
        CGUIManager::GetInstance()->UpdateForms(handled, over);
        CNoticeMgr::GetInstance().Update(16.0f);
        SetRenderStates(BaseGraphicsLayer::GetDevice(),
                        {{D3DRS_ALPHABLENDENABLE, TRUE}, {D3DRS_FOGENABLE, FALSE}, {D3DRS_ZENABLE, FALSE}});
        CGUIManager::GetInstance()->Render();
        GetNoticeView().Draw(BaseGraphicsLayer::GetDevice(), CNoticeMgr::GetInstance(), 800);
    }

    test::CTestDevice device{{.width = 800, .height = 600}};
    test::CGUIDriver gui;
    CSocialRequestState social;
    std::unique_ptr<CChatDlg> chat;
    std::unique_ptr<CStatusDlg> status;
    std::unique_ptr<CDlgControl> bar;
    std::unique_ptr<CHelpDlg> help;
    std::unique_ptr<CRankingDlg> ranking;
    CGameData game;
    CNetworkData network{0, ServerType::Normal, "bench"};
    CCreatureManager creatures;
    std::unique_ptr<CMiniMapDlg> miniMap;
    std::unique_ptr<CLargeMapDlg> largeMap;
    test::CSampleTexts texts;
};

void UnchangedHudFrame(benchmark::State& state)
{
    Hud hud;
    for (int i = 0; i < 3; ++i)
    {
        hud.device.BeginFrame();
        hud.Frame();
        hud.device.PresentFrame();
    }
    for (auto _ : state)
    {
        hud.device.BeginFrame();
        hud.Frame();
        hud.device.PresentFrame();
    }

    hud.device.BeginFrame();
    test::DeviceCounts calls;
    int64_t opens = 0;
    bool hooked = false;
    {
        const bench::CFileOpenCounter files;
        calls = test::DeviceUseOf([&] { hud.Frame(); });
        opens = files.Count();
        hooked = files.Hooked() > 0;
    }
    hud.device.PresentFrame();
    // The same counter sees the help window open its four pictures, so a frame that opened a file would show.
    int64_t pictureOpens = 0;
    {
        const bench::CFileOpenCounter files;
        hud.help->LoadPictures();
        pictureOpens = files.Count();
    }
    state.counters["textures"] = static_cast<double>(calls.textures);
    // A counter that cannot see opens proves nothing: the figure then misses its target.
    state.counters["files"] = hooked && pictureOpens > 0 ? static_cast<double>(opens) : 1e9;
}

/// Lines added in a round: a few milliseconds.
constexpr int kLinesPerRound = 10;

/// One more chat line after `state.range(0)` earlier ones, in turn with what any chat window does with one more line
/// after as many: measure its characters as its font draws them, keep its text, draw it into the texture of the oldest
/// of the rows that the list keeps, and drop the oldest line.
void ChatLineInTurn(benchmark::State& state)
{
    Hud hud;
    for (int64_t i = 0; i < state.range(0); ++i)
        hud.chat->AddMessage("Bo : earlier line " + std::to_string(i), 7, ChatType::kNormal);
    CFontManager& fonts = *CFontManager::GetInstance();
    const CGUIListBox& list = hud.chat->GetMessageList();
    std::vector<TD3FontFormatData*> rows(CChatDlg::kListRowLimit + 1);
    for (TD3FontFormatData*& row : rows)
    {
        row = fonts.CreateStringTexture(list.GetRowWidth(), list.GetRowHeight());
        if (!row)
            state.SkipWithError("no row texture");
    }
    std::deque<std::string> lines;
    for (int64_t i = 0; i < state.range(0); ++i)
        lines.push_back("Bo : earlier line " + std::to_string(i));
    size_t oldest = 0;
    int next = 0;
    int nextBare = 0;
    bench::TimeInTurn(
        state,
        [&] {
            return bench::Seconds([&] {
                for (int line = 0; line < kLinesPerRound; ++line)
                    hud.chat->AddMessage("Cy : a new line of chat " + std::to_string(next++), 7, ChatType::kNormal);
            });
        },
        [&] {
            return bench::Seconds([&] {
                for (int line = 0; line < kLinesPerRound; ++line)
                {
                    lines.push_back("Cy : a new line of chat " + std::to_string(nextBare++));
                    int width = 0;
                    for (size_t i = 0; i < lines.back().size(); ++i)
                        width += DrawnCharWidth(std::string_view(lines.back()).substr(i, 1));
                    benchmark::DoNotOptimize(width);
                    fonts.SetString(rows[oldest], lines.back());
                    oldest = (oldest + 1) % rows.size();
                    lines.pop_front();
                    benchmark::DoNotOptimize(lines.back().data());
                }
            });
        });
    for (TD3FontFormatData* row : rows)
        fonts.ReleaseStringTexture(row);
}

BENCHMARK(UnchangedHudFrame);
BENCHMARK(ChatLineInTurn)->Arg(10000)->Iterations(100)->UseManualTime();

const bench::Target kHudTextures("Textures created in a frame of unchanged head-up windows",
                                 bench::Counter("UnchangedHudFrame", "textures"), 0);
const bench::Target kHudFiles("Files opened in a frame of unchanged head-up windows",
                              bench::Counter("UnchangedHudFrame", "files"), 0);
// Timed apart, each by the best of its repetitions, a line came to 1.03 and 0.718 times its floor in two whole runs, as
// the best runs of each met different loads: a line twice as slow would have met the limit of 1.6. In turn it came to
// 0.981 and 1.00 at a load of about 130.
const bench::Target kChatLine("A chat line after 10,000 lines against measuring its characters, keeping its text and "
                              "drawing it into the oldest of 101 row textures bare, the middle of 100 rounds of 10 in "
                              "turn",
                              bench::Counter("ChatLineInTurn/10000", "againstBare"), 1.6);
} // namespace
