/*
 * Measures what ten unchanged windows cost to redraw, and what a label costs when it is set to the
 * text it already holds. Each benchmark builds its own scene, which brings up a device and the GUI
 * and fills them with windows made from one control table. Redrawing is judged by counts from an
 * extra frame after the timed loop, the label by counts and also by time against a bare
 * comparison. The targets at the end pick up those figures by benchmark and counter name.
 */
#include "benchmarks/support/InTurn.h"
#include "benchmarks/support/Target.h"
#include "client/engine/graphics/device/DeviceStates.h"
#include "client/gui/core/GUIManager.h"
#include "client/gui/widgets/GUIButton.h"
#include "client/gui/widgets/GUICheckBox.h"
#include "client/gui/widgets/GUIComboBox.h"
#include "client/gui/widgets/GUIEdit.h"
#include "client/gui/widgets/GUILabel.h"
#include "client/gui/widgets/GUIProgressBar.h"
#include "client/gui/window/GUIDialog.h"
#include "common/base/File.h"
#include "tests/support/Environment.h"
#include "tests/support/graphics/TestDevice.h"
#include "tests/support/gui/GUIDriver.h"
#include "tests/support/gui/SampleTexts.h"
#include "tests/support/heap/HeapCounter.h"

#include <cstdlib>
#include <memory>

namespace
{
// The ids by which `CBenchDlg` fetches controls again after `BuildControls` has made them from the
// table below.
enum class Control
{
    Name,
    Gold,
    Level,
    Confirm,
    Close,
    Remember,
    Region,
    Progress,
    Typed,
};

// Where the constructor of `CBenchDlg` fetches a row by its id, it also names the control's class,
// so a change of kind here needs the same change there. The labels start without text and get it
// in that constructor.
constexpr ControlLayout kControls[] = {
    Label({10, 20}, ControlLayout::kNoText, Control::Name),
    Label({10, 20, 150, 36}, GUIAlign::Right, ControlLayout::kNoText, Control::Gold),
    Label({10, 40, 150, 56}, GUIAlign::Centre, ControlLayout::kNoText, Control::Level),
    Button(Control::Confirm, {10, 60}, 3),
    Button(Control::Close, {80, 60}, 3),
    CheckBox(Control::Remember, {10, 90}),
    Edit(Control::Typed, {30, 90}, {100, 16}),
    ComboBox(Control::Region, {10, 110}, {120, 16}),
    ProgressBar(Control::Progress, {10, 130}, {120, 10}),
};

/// A window with one control of each kind, each showing something.
class CBenchDlg : public CGUIDialog
{
public:
    explicit CBenchDlg(int index)
    {
        // Five windows to a row: index 7 lands at 7 % 5 * 150 = 300 across and 7 / 5 * 160 = 160
        // down. The last, index 9, ends at 750 by 310, within the 800 by 600 device, so all ten
        // are on screen.
        SetPosition(index % 5 * 150, index / 5 * 160);
        SetSize(150, 150);
        SetFrameType(1);
        SetCaption("Window");
        // The controls must exist before the `Get` calls below can fetch them.
        BuildControls(kControls);
        Get<CGUILabel>(Control::Name).SetText("Rowan of the Vale");
        Get<CGUILabel>(Control::Gold).SetText("1,234,567");
        Get<CGUILabel>(Control::Level).SetText("Level 42");
        Get<CGUIButton>(Control::Confirm).SetCaption("Confirm");
        Get<CGUIButton>(Control::Close).SetCaption("Close");
        Get<CGUIEdit>(Control::Typed).SetText("typed text");
        auto& region = Get<CGUIComboBox>(Control::Region);
        region.AddItem("North", 0xFFFFFFFF, 0xFFFFFF00, 0);
        region.SelectItem(0);
        auto& progress = Get<CGUIProgressBar>(Control::Progress);
        progress.SetPos(60);
        progress.SetText("60%");
        Show(true);
    }
};

struct GUIScene
{
    GUIScene()
    {
        for (int index = 0; index < 10; ++index)
            windows.push_back(std::make_unique<CBenchDlg>(index));
    }

    // Members are destroyed in reverse order, which would take `texts` before `windows`. Clearing
    // the list here destroys the windows while the texts, the GUI and the device are still there.
    ~GUIScene() { windows.clear(); }

    // Static, so that it can be handed as a plain function to both `RenderFrame` and `HeapUseOf`.
    // It sets its two states on every call, as a device keeps the states that were set last.
    static void Draw()
    {
        SetRenderStates(BaseGraphicsLayer::GetDevice(), {{D3DRS_ALPHABLENDENABLE, TRUE}, {D3DRS_FOGENABLE, FALSE}});
        CGUIManager::GetInstance()->Render();
    }

    // The order of these members matters: the device is built before the GUI and outlives it, and
    // all four members are ready when the constructor body makes the windows.
    test::CTestDevice device{{.width = 800, .height = 600}};
    test::CGUIDriver gui;
    std::vector<std::unique_ptr<CBenchDlg>> windows;
    test::CSampleTexts texts;
};

void RedrawTenWindows(benchmark::State& state)
{
    GUIScene scene;
    // The first frames make what is made lazily: skins, faces, fills.
    for (int i = 0; i < 3; ++i)
        scene.device.RenderFrame(GUIScene::Draw);
    for (auto _ : state)
    {
        scene.device.BeginFrame();
        GUIScene::Draw();
        scene.device.PresentFrame();
    }

    // The counts come from one more frame after the loop, so that counting adds nothing to the
    // timed frames. `BeginFrame` and `PresentFrame` stay outside the counted call, which leaves
    // only what `Draw` does.
    test::HeapCounts heap;
    scene.device.BeginFrame();
    const test::DeviceCounts calls = test::DeviceUseOf([&] { heap = test::HeapUseOf(GUIScene::Draw); });
    scene.device.PresentFrame();
    state.counters["allocations"] = static_cast<double>(heap.allocations);
    state.counters["textures"] = static_cast<double>(calls.textures);
}

constexpr int kLabelCalls = 1000;
// With 32 characters the text is longer than the common standard libraries store inside a
// `std::string`, so building a new string from it takes heap memory and shows in the allocation
// count.
const std::string kLabelText = "Experience 1,234,567 / 2,000,000";

void SetLabelToItsText(benchmark::State& state)
{
    GUIScene scene;
    CGUILabel& label = scene.windows[0]->Get<CGUILabel>(Control::Name);
    // Puts the text in place before anything is counted, so that the calls in the loop find it
    // unchanged.
    label.SetText(kLabelText);
    // A separate copy, so that its characters lie at another address than those passed first and
    // equality has to be found by content.
    const std::string same = kLabelText;
    test::HeapCounts heap;
    test::DeviceCounts calls;
    for (auto _ : state)
    {
        // Each pass overwrites both counts, so the figure reported is that of the last pass, for
        // its 1,000 calls together.
        calls = test::DeviceUseOf([&] {
            heap = test::HeapUseOf([&] {
                for (int i = 0; i < kLabelCalls; ++i)
                {
                    benchmark::DoNotOptimize(same.data());
                    label.SetText(same);
                }
            });
        });
    }
    // The sum is not divided by the number of calls: a single allocation among the 1,000 makes it
    // 1, which already misses the target of 0.
    state.counters["work"] = static_cast<double>(heap.allocations + calls.textures + calls.drawCalls);
}

/// Setting the label to its own text in turn with the least that such a call does: comparing the two texts and
/// branching on the answer as a setter does, under the same counters.
void SameTextInTurn(benchmark::State& state)
{
    GUIScene scene;
    CGUILabel& label = scene.windows[0]->Get<CGUILabel>(Control::Name);
    label.SetText(kLabelText);
    const std::string same = kLabelText;
    bench::TimeInTurn(
        state,
        [&] {
            return bench::Seconds([&] {
                test::DeviceUseOf([&] {
                    test::HeapUseOf([&] {
                        for (int i = 0; i < kLabelCalls; ++i)
                        {
                            benchmark::DoNotOptimize(same.data());
                            label.SetText(same);
                        }
                    });
                });
            });
        },
        [&] {
            return bench::Seconds([&] {
                test::DeviceUseOf([&] {
                    test::HeapUseOf([&] {
                        for (int i = 0; i < kLabelCalls; ++i)
                        {
                            benchmark::DoNotOptimize(same.data());
                            // The texts are equal, so the abort is not reached. It gives the
                            // comparison a consequence, without which the compiler could drop it.
                            if (std::string_view(same) != label.GetText())
                                std::abort();
                        }
                    });
                });
            });
        });
}

BENCHMARK(RedrawTenWindows);
BENCHMARK(SetLabelToItsText);
// The 200 iterations are the 200 rounds that the text of `kSameTextTime` speaks of, so the two
// change together.
BENCHMARK(SameTextInTurn)->Iterations(200)->UseManualTime();

// Both strings must match the function given to `BENCHMARK` and the key written to
// `state.counters`; the compiler does not check either.
const bench::Target kRedrawAllocations("Allocations in a redraw of ten unchanged windows",
                                       bench::Counter("RedrawTenWindows", "allocations"), 0);
const bench::Target kRedrawTextures("Textures created in a redraw of ten unchanged windows",
                                    bench::Counter("RedrawTenWindows", "textures"), 0);
const bench::Target kSameTextWork("Allocations, textures and draws in setting a label to its own text",
                                  bench::Counter("SetLabelToItsText", "work"), 0);
// Timed apart, each by the best of its repetitions, the setting came to 0.955 and 0.631 times the comparison in two
// whole runs, as the best runs of each met different loads: a setting twice as slow would have met the limit of 1.5.
// In turn it came to 1.00 in two runs beside other work (load about 130).
const bench::Target kSameTextTime("Setting a label to its own text against comparing the two texts, the middle of 200 "
                                  "rounds in turn",
                                  bench::Counter("SameTextInTurn", "againstBare"), 1.5);
} // namespace
