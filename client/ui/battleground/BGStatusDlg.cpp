/*
 * Shows both scores and the minutes left as rolling digits at the top of the screen. SetStatus
 * splits the values into digits and, near the end, changes the music. Each Render pushes the
 * current digits into one history per digit, and PlaceStrips turns a history into slices of
 * glyphs, so a new digit rolls in over several frames. Render also starts the duel effect while
 * the loading screen fades.
 */
#include "client/ui/battleground/BGStatusDlg.h"

#include "client/core/ClientApp.h"
#include "client/engine/effect/manager/EffectMgr.h"
#include "client/engine/effect/script/EffectScript.h"
#include "client/engine/graphics/device/BaseGraphicsLayer.h"
#include "client/engine/sound/SoundMgr.h"
#include "client/engine/sound/StreamingSound.h"
#include "client/gui/core/GUIManager.h"
#include "client/gui/image/GUIImage.h"
#include "client/gui/sprite/GUISprite.h"
#include "client/scene/loading/LoadingScreen.h"
#include "client/ui/battleground/BattleArt.h"
#include "client/ui/battleground/BattleWindows.h"

#include <algorithm>
#include <memory>

namespace
{
using namespace BattleArt;

constexpr int kWidth = 516;
constexpr int kHeight = 78;
constexpr int kTop = 15;
// The last minutes include this one: 5 minutes left changes the music, 6 does not.
constexpr uint8_t kFinalMinutes = 5;
// One 800th and one 600th: these scale a point laid out for 800 by 600 to the real screen. At a
// width of 1024, x 400 becomes 512.
constexpr float kLayoutWidthScale = 0.00125f;
constexpr float kLayoutHeightScale = 0.0016666667f;

constexpr const char* kFiveMinutesMusic = "%s\\sound\\am\\BG Client\\BG Client - 5 minutes remain.ogg";

/// The music of a battle-ground mode, by the zone that plays it.
struct ModeMusic
{
    int32_t zone;
    const char* path;
};
constexpr ModeMusic kModeMusic[] = {
    {10, "%s\\sound\\am\\BG Client\\BG Client - Death match.ogg"},
    {13, "%s\\sound\\am\\BG Client\\BG Client - Conquer.ogg"},
};

// The effect added last, or null. It is shared by the whole program, not held per window, and is
// only a reference: the script itself was handed to the effect manager.
const CEffectScript* g_duelEffect = nullptr;

constexpr GUIPoint kFirstScoreAt = {43, 33};
constexpr GUIPoint kMinutesAt = {212, 26};
constexpr GUIPoint kSecondScoreAt = {370, 33};

int ScreenWidth()
{
    const CGUIManager* gui = CGUIManager::GetInstance();
    return gui ? gui->GetScreenWidth() : 800;
}

CGUIImage PaintBackground()
{
    CGUIImage back = CGUIImage::CreateImage(kStatusBackWidth, kStatusBackHeight);
    for (const Piece& piece : kStatusPieces)
        BlitSheet(back, kDigitSheet, piece.rect, piece.x, piece.y);
    return back;
}

// Writes three places from out on. Hundreds above 9 become 0, so 1205 gives 0, 0, 5 and each place
// stays a single digit.
void ThreeDigits(uint16_t value, int* out)
{
    const int hundreds = value / 100;
    out[0] = hundreds > 9 ? 0 : hundreds;
    out[1] = value / 10 % 10;
    out[2] = value % 10;
}

bool FadingIn()
{
    const CClientApp* app = FindClientApp();
    const CLoadingScreen* loading = app ? app->GetLoadingScreen() : nullptr;
    return loading && loading->IsFading();
}
} // namespace

CBGStatusDlg::CBGStatusDlg()
{
    SetFrameType(0);
    SetSize(kWidth, kHeight);
    // At a width of 800 this gives 140, two pixels left of the exact centre.
    SetPosition(ScreenWidth() / 2 - 260, kTop);
    SetBackgroundSprite(m_sprites.Make(PaintBackground()));
    m_sheet = m_sprites.Cut(kDigitSheet, {0, 0, 256, 256});
    Show(false);
}

CBGStatusDlg::~CBGStatusDlg() = default;

void CBGStatusDlg::SetStatus(const Status& status)
{
    m_status = status;
    // Places 0 to 2 hold the first score, 3 and 4 the minutes, 5 to 7 the second score. Render
    // relies on this order to place the digits and choose their fonts.
    ThreeDigits(status.firstScore, &m_digits[0]);
    // Only two digits are kept: 105 minutes would show as 05.
    m_digits[3] = status.minutesLeft / 10 % 10;
    m_digits[4] = status.minutesLeft % 10;
    ThreeDigits(status.secondScore, &m_digits[5]);
    if (status.minutesLeft > kFinalMinutes)
        return;

    CSoundMgr& sounds = CSoundMgr::GetInstance();
    const int32_t zone = battle::CurrentZone();
    // Stops the music of the current zone only; a zone that is not in the table has none to stop
    // here.
    for (const ModeMusic& music : kModeMusic)
        if (music.zone == zone)
            if (CStreamingSound* stream = sounds.GetStreamingSound(battle::InDataFolder(music.path)))
                stream->Stop();
    if (CStreamingSound* stream = sounds.GetStreamingSound(battle::InDataFolder(kFiveMinutesMusic)))
    {
        stream->SetLooping(true);
        // Each status in the last minutes comes through here, so music that is already playing
        // must not be started again.
        if (!stream->IsSoundPlaying())
            stream->Play();
    }
}

// Resets the status only; the digits and their histories stay as they were.
void CBGStatusDlg::OnHide(CGUIObject* sender)
{
    CGUIDialog::OnHide(sender);
    m_status = {};
}

// Entry 0 is the newest and takes the bottom slice; older entries go upwards. While the digit
// stays equal, the slice number falls along with the position, so a steady history forms a whole
// glyph. After 4 turned to 5 two frames ago, the two lowest slices show the foot of the 5 in
// place, and above them the 4 starts again from its own foot, pushed up by two slices.
std::array<CBGStatusDlg::Strip, CBGStatusDlg::kHistoryLength> CBGStatusDlg::PlaceStrips(const History& history)
{
    std::array<Strip, kHistoryLength> strips{};
    int run = 0;
    for (size_t i = 0; i < kHistoryLength; ++i)
    {
        if (i > 0)
            run = history[i] == history[i - 1] ? run + 1 : 0;
        strips[i] = {history[i], kStripCount - 1 - run,
                     (kStripCount - 1) * kStripHeight - kStripHeight * static_cast<int>(i)};
    }
    return strips;
}

void CBGStatusDlg::PlayDuelEffect()
{
    CEffectMgr& effects = GetEffectMgr();
    if (g_duelEffect)
        effects.DeleteScriptEffect(g_duelEffect);
    // Cleared before loading, so that a failed load does not leave a pointer to the deleted
    // effect.
    g_duelEffect = nullptr;
    auto script = std::make_unique<CEffectScript>();
    script->SetSound2D(true);
    if (!script->Load("inter_duel.esf", true))
        return;
    const CVector2 point = script->GetScreenPoint();
    script->SetScreenPoint({point.x * static_cast<float>(BaseGraphicsLayer::GetScreenWidth()) * kLayoutWidthScale,
                            point.y * static_cast<float>(BaseGraphicsLayer::GetScreenHeight()) * kLayoutHeightScale});
    g_duelEffect = effects.AddScriptEffect(std::move(script));
}

void CBGStatusDlg::Render(int x, int y)
{
    CGUIDialog::Render(x, y);
    for (size_t digit = 0; digit < kDigitCount; ++digit)
    {
        History& history = m_histories[digit];
        // Moves from the back because the ranges overlap: a, b, c becomes a, a, b, and then the
        // front takes the current digit. This happens once per drawn frame, so the roll follows
        // the frame rate.
        std::move_backward(history.begin(), history.end() - 1, history.end());
        history[0] = m_digits[digit];
    }

    // First score, minutes and second score: where each digit stands and from which font.
    const auto placeOf = [&](size_t digit) {
        if (digit < 3)
            return std::pair{GUIPoint{x + kFirstScoreAt.x + kDigitWidth * static_cast<int>(digit), y + kFirstScoreAt.y},
                             &kFontB};
        if (digit < 5)
            return std::pair{GUIPoint{x + kMinutesAt.x + kDigitWidth * static_cast<int>(digit - 3), y + kMinutesAt.y},
                             &kFontA};
        return std::pair{
            GUIPoint{x + kSecondScoreAt.x + kDigitWidth * static_cast<int>(digit - 5), y + kSecondScoreAt.y}, &kFontB};
    };
    // Without the sheet nothing is drawn, but the histories above have still moved on.
    if (m_sheet)
        for (size_t digit = 0; digit < kDigitCount; ++digit)
        {
            const auto [at, font] = placeOf(digit);
            for (const Strip& strip : PlaceStrips(m_histories[digit]))
            {
                const SheetRect glyph = DigitRect(*font, strip.digit);
                // Cuts one slice, as wide as the glyph and kStripHeight high, out of the digit's
                // picture on the sheet.
                const SheetRect part = {glyph.left, glyph.top + kStripHeight * strip.strip, glyph.right,
                                        glyph.top + kStripHeight * (strip.strip + 1)};
                m_sheet->DrawPart(at.x, at.y + strip.offset, part, 255);
            }
        }

    // Runs on every frame drawn during the fade, each time replacing the effect, so the one made
    // on the last such frame is the one that plays on.
    if (FadingIn())
        PlayDuelEffect();
}
