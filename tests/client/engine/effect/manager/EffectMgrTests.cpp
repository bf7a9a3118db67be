/*
 * Runs the effect manager on a test clock and a real device, and checks its lists by their counts
 * and its drawing by the pixels of a frame. The tests write small effect and script files, hand
 * the loaded objects to the manager, advance the clock and call the update functions, then render.
 * World effects are tested for their cap, element effects for their ids and frame steps, and
 * script and attached effects for where and when they are drawn. Files have to be written before
 * they are loaded, and time only passes when a test moves the clock.
 */
#include "client/engine/effect/element/EffectObject.h"
#include "client/engine/effect/manager/EffectMgr.h"
#include "tests/client/engine/effect/manager/ScriptStage.h"
#include "tests/support/Png.h"

namespace
{
/// Those of a capped effect of another's.
struct Flags
{
    bool playerOwned = false;
    bool capped = true;
    bool capExempt = false;
};

class EffectMgrTest : public ScriptStage
{
protected:
    EffectMgrTest() { m_manager.SetDevice(Device()); }

    /// Unloaded: its first step ends it.
    static std::unique_ptr<CEffectScript> WorldEffect(const Flags& flags = {})
    {
        auto script = std::make_unique<CEffectScript>();
        script->SetPlayerOwned(flags.playerOwned);
        script->SetCapped(flags.capped);
        script->SetCapExempt(flags.capExempt);
        return script;
    }

    int AcceptedOf(int count, const Flags& flags = {})
    {
        // A refused effect shows as a null result, so the sum is the number that found a place.
        int accepted = 0;
        for (int i = 0; i < count; ++i)
            accepted += m_manager.AddWorldEffect(WorldEffect(flags)) != nullptr;
        return accepted;
    }

    /// Steps the script effects and the world effects a few times, 40 ms apart.
    void StepAll(int times = 5)
    {
        // Five rounds of 40 ms make 200 ms. The counts are read again at each index, so the loops
        // stay within the lists even if a step shortens them.
        for (int i = 0; i < times; ++i)
        {
            m_clock.Advance(40);
            for (size_t index = 0; index < static_cast<size_t>(m_manager.GetScriptEffectCount()); ++index)
                m_manager.UpdateScriptEffect(index);
            for (size_t index = 0; index < static_cast<size_t>(m_manager.GetAttachedEffectCount()); ++index)
                m_manager.UpdateAttachedEffect(index);
        }
    }

    CEffectObjectPool::Handle Element(bool loaded = true) const
    {
        CEffectObjectPool::Handle object(new CEffectObject());
        // The test must have written square.eff by now. Without loading, the object has no
        // elements, and an active one is then removed at its first update.
        if (loaded)
            object->Load(m_install.Path("Effect\\"), "square.eff");
        object->SetActive(true);
        return object;
    }

    CEffectMgr m_manager;
};

TEST_F(EffectMgrTest, SixCappedWorldEffectsFitAndTheSeventhIsRefusedUntilOneGoes)
{
    // Deleting one of the six frees exactly one place, so of two further tries one succeeds.
    EXPECT_EQ(AcceptedOf(7), 6);
    EXPECT_EQ(m_manager.GetWorldEffectCount(), 6);
    m_manager.DeleteWorldEffectAt(2);
    EXPECT_EQ(AcceptedOf(2), 1);
}

TEST_F(EffectMgrTest, OnlyCappedEffectsOfOthersAreCounted)
{
    ASSERT_EQ(AcceptedOf(6), 6);
    // Each of the three flags alone is enough to get past a full cap. The nine effects added here
    // leave the capped count at 6.
    for (const Flags& flags : {Flags{.playerOwned = true}, Flags{.capExempt = true}, Flags{.capped = false}})
        EXPECT_EQ(AcceptedOf(3, flags), 3);
    EXPECT_EQ(m_manager.GetCappedCount(), 6);
}

TEST_F(EffectMgrTest, TheCountNeitherGoesBelowZeroNorOutlivesTheList)
{
    // Deleting an exempt one looks only at the other two flags, and the count is already 0.
    CEffectScript* exempt = m_manager.AddWorldEffect(WorldEffect({.capExempt = true}));
    // The effect was never counted, but its other flags look like those of a counted one, so the
    // deletion would take the count to -1 if it did not stop at 0.
    m_manager.DeleteWorldEffect(exempt);
    EXPECT_EQ(m_manager.GetCappedCount(), 0);

    ASSERT_EQ(AcceptedOf(6), 6);
    // Clearing the list has to reset the count as well, or the next seven would all be refused.
    m_manager.DeleteWorldEffects();
    EXPECT_EQ(m_manager.GetWorldEffectCount(), 0);
    EXPECT_EQ(AcceptedOf(7), 6);
}

TEST_F(EffectMgrTest, AFinishedWorldEffectIsDeletedAndFreesItsPlace)
{
    ASSERT_EQ(AcceptedOf(6), 6);
    const CEffectScript* first = m_manager.GetWorldEffect(0);
    // Valid indices are 0 to 5. An index past the end returns 1 and leaves the list as it was,
    // while 0 below reports that the effect was deleted.
    EXPECT_EQ(m_manager.UpdateWorldEffect(6), 1) << "beyond the list";
    EXPECT_EQ(m_manager.GetWorldEffectCount(), 6);
    EXPECT_FALSE(m_manager.IsWorldEffectGone(first));

    EXPECT_EQ(m_manager.UpdateWorldEffect(0), 0);
    // The pointer no longer refers to a living effect here. It serves only as an identity to look
    // for in the list and must not be dereferenced.
    EXPECT_TRUE(m_manager.IsWorldEffectGone(first));
    // Five effects are left, so index 5 is past the end, and a null pointer must not count as a
    // match there.
    EXPECT_FALSE(m_manager.IsWorldEffectAt(5, nullptr));
    EXPECT_EQ(AcceptedOf(2), 1);
}

TEST_F(EffectMgrTest, ElementEffectIdsAreReusedLastFreedFirst)
{
    WriteSquare("square.eff", kRed, 10);
    EXPECT_EQ(m_manager.AddEffectObject(Element()), 0);
    EXPECT_EQ(m_manager.AddEffectObject(Element(false)), 1);
    EXPECT_EQ(m_manager.AddEffectObject(Element()), 2);
    // 40 ms is more than one 33 ms frame, so the update really steps the effects and the one
    // without elements goes. Its id 1 is given out again before the new id 3.
    m_clock.Advance(40);
    m_manager.UpdateEffectObjects();
    EXPECT_EQ(m_manager.GetEffectObject(1), nullptr) << "an effect without elements ends at once";
    EXPECT_EQ(m_manager.AddEffectObject(Element()), 1);
    EXPECT_EQ(m_manager.AddEffectObject(Element()), 3);
}

TEST_F(EffectMgrTest, ElementEffectsAdvanceByWholeIntervalsAndDropTheRest)
{
    WriteSquare("square.eff", kRed, 10);
    // The reference stays valid because the effect is still running at every step of this test.
    const CEffectObject& object = *m_manager.GetEffectObject(m_manager.AddEffectObject(Element()));
    const auto after = [&](uint32_t milliseconds) {
        m_clock.Advance(milliseconds);
        m_manager.UpdateEffectObjects();
        return object.GetCurrentFrame();
    };
    // Time short of a frame is kept until a step happens: 10, 20 and then 70 ms, which is 2 frames
    // and 4 ms over. Had those 4 ms been kept, the next 30 would have reached frame 3.
    EXPECT_EQ(after(10), 0);
    EXPECT_EQ(after(10), 0);
    EXPECT_EQ(after(50), 2) << "70 ms at 33 ms a frame";
    EXPECT_EQ(after(30), 2) << "the 4 ms left over were dropped";
    EXPECT_EQ(after(3), 3);

    auto idle = Element(false);
    idle->SetActive(false);
    m_manager.AddEffectObject(std::move(idle));
    after(100);
    EXPECT_EQ(m_manager.GetEffectObjectCount(), 2u) << "an inactive effect is neither advanced nor removed";
}

TEST_F(EffectMgrTest, ElementEffectsDrawBlended)
{
    WriteSquare("square.eff", 0x80FF0000, 40);
    m_manager.AddEffectObject(Element());
    m_clock.Advance(40);
    m_manager.UpdateEffectObjects();
    const Image frame = Frame([&] { m_manager.RenderEffectObjects(); });
    // An alpha of 0x80 over black leaves about half of the full red, 0x80 of 0xFF.
    EXPECT_TRUE(test::IsColor(At(frame, 0, 0), 0x800000));
    EXPECT_TRUE(test::IsColor(At(frame, 30, 0), 0));
}

/// A screen effect and where on a viewport of that size it is drawn.
struct ScreenCase
{
    bool screenEffect;
    CVector2 screenPoint;
    CVector3 start;
    D3DVIEWPORT8 viewport;
    POINT pixel;
};

TEST_F(EffectMgrTest, ScreenEffectsSitAtTheirPixelWhateverTheViewport)
{
    WriteSquare("square.eff", kGreen, 4);
    // With the flag, the pixel is the screen point itself, at either viewport size. Without it,
    // the start point counts from the centre in hundredths of the viewport: 160 + 0.25 * 320 = 240
    // across and 120 + 0.25 * 240 = 180 down, as y points up.
    const ScreenCase cases[] = {
        {true, {240, 60}, {}, {0, 0, 320, 240, 0, 1}, {240, 60}},
        {true, {100, 90}, {}, {0, 0, 160, 120, 0, 1}, {100, 90}},
        // Without the flag, the start point is in the 100 x 100 space, with depth.
        {false, {240, 60}, {25, -25, 100}, {0, 0, 320, 240, 0, 1}, {240, 180}},
    };
    for (const ScreenCase& c : cases)
    {
        WriteScript("screen.esf", "square.eff", {.screenEffect = c.screenEffect, .screenPoint = c.screenPoint});
        // Every case writes to the same file name, so a cached script from the case before would
        // hide the new contents.
        CEffectScriptCache::GetInstance().Clear();
        CEffectScript* script = m_manager.AddScriptEffect(Loaded("screen.esf"));
        script->SetStartPosition(c.start.x, c.start.y, c.start.z);
        // The pass places the script, and its parts follow at their next step.
        const auto draw = [&] {
            StepAll();
            return Frame([&] {
                Device()->SetViewport(&c.viewport);
                m_manager.RenderScreenEffects();
            });
        };
        // This first frame is drawn only to place the script. The parts take over that place in
        // the steps of the second call, whose frame is the one checked.
        draw();
        const Image frame = draw();
        test::SavePng("screen_effect_" + std::to_string(&c - cases), frame);
        EXPECT_TRUE(test::IsColor(frame.At(c.pixel.x, c.pixel.y), kGreen)) << c.pixel.x << ", " << c.pixel.y;
        // On the 320 x 240 viewport, 4 percent is about 13 by 10 pixels, some 123 in all, which
        // leaves room for rounding but not for a second square.
        EXPECT_LT(Area(frame), 200) << "4 units of 100 across";
        m_manager.DeleteScriptEffects();
    }
    // Leaves the device with the full viewport, whichever case comes last in the table.
    const D3DVIEWPORT8 whole{0, 0, 320, 240, 0, 1};
    Device()->SetViewport(&whole);
}

TEST_F(EffectMgrTest, TheSubScriptsOfACompositeSitAtTheirOwnPixels)
{
    WriteSquare("square.eff", kGreen, 4);
    WriteScript("left.esf", "square.eff", {.screenPoint = {80, 120}});
    WriteScript("right.esf", "square.eff", {.screenPoint = {240, 60}});
    m_install.Write("Effect\\Esf\\pair.esf",
                    sample::WriteEffectScript({.subScripts = {{0, "left.esf"}, {0, "right.esf"}}}));
    const CEffectScript* pair = m_manager.AddScriptEffect(Loaded("pair.esf"));
    EXPECT_TRUE(pair->IsScreenEffect()) << "a composite is always placed on the screen";

    Image frame;
    // Two rounds for the same reason as above: the first pass places the sub-scripts, and their
    // parts follow in the second.
    for (int round = 0; round < 2; ++round)
    {
        StepAll();
        frame = Frame([&] { m_manager.RenderScreenEffects(); });
    }
    EXPECT_TRUE(test::IsColor(frame.At(80, 120), kGreen));
    EXPECT_TRUE(test::IsColor(frame.At(240, 60), kGreen));
    // Twice the bound of a single square, so nothing besides the two may be drawn.
    EXPECT_LT(Area(frame), 400);
}

TEST_F(EffectMgrTest, ASectorOutOfViewDrawsOnlyTheScriptsThatAskForIt)
{
    // Both stand 900 units to the right, beyond the sphere test, and are big enough to reach into the view.
    WriteSquare("big.eff", kBlue, 2000);
    WriteSquare("EXT13_big.eff", kBlue, 2000);
    WriteScript("plain.esf", "big.eff");
    WriteScript("always.esf", "EXT13_big.eff");
    for (const char* name : {"plain.esf", "always.esf"})
    {
        CEffectScript& script = *m_manager.GetAttachedEffect(m_manager.AddAttachedEffect(Loaded(name)));
        // Half of 2000 is 1000, so a square centred at 900 reaches back to -100 and would show if
        // it were drawn.
        script.SetStartPosition(900, 0, 0);
        EXPECT_TRUE(script.IsAttached());
    }
    StepAll();

    const auto drawn = [&](bool visible) {
        return Area(Frame([&] {
            SetTransform(Device(), D3DTS_VIEW, CViewCamera::GetInstance().GetViewMatrix());
            m_manager.RenderAttachedEffects(visible);
        }));
    };
    EXPECT_GT(drawn(false), 0);
    // Index 1 is always.esf, the second one added. What is left is the plain script, which must
    // stay hidden whether or not the sector is visible.
    m_manager.DeleteAttachedEffectAt(1);
    EXPECT_EQ(drawn(false), 0) << "a plain script of a sector out of view";
    EXPECT_EQ(drawn(true), 0) << "a plain script outside the view";
}

TEST_F(EffectMgrTest, ASectorOutOfViewDrawsAnUnfilteredScriptInViewOnly)
{
    WriteSquare("small.eff", kBlue, 100);
    WriteSquare("EXT11_small.eff", kBlue, 100);
    WriteScript("plain.esf", "small.eff");
    WriteScript("unfiltered.esf", "EXT11_small.eff");
    // The index returned by AddAttachedEffect is what GetAttachedEffect takes, so the script is
    // placed before its first step.
    const auto place = [&](const char* name, float x) {
        m_manager.GetAttachedEffect(m_manager.AddAttachedEffect(Loaded(name)))->SetStartPosition(x, 0, 0);
    };
    place("plain.esf", 0);
    StepAll();
    const auto drawn = [&](bool visible) {
        return Area(Frame([&] {
            SetTransform(Device(), D3DTS_VIEW, CViewCamera::GetInstance().GetViewMatrix());
            m_manager.RenderAttachedEffects(visible);
        }));
    };
    EXPECT_GT(drawn(true), 0);
    // The plain script in the middle of the view draws nothing for a sector out of view. Any area
    // found with false further down therefore comes from the unfiltered one.
    EXPECT_EQ(drawn(false), 0);
    place("unfiltered.esf", 5000);
    StepAll();
    EXPECT_EQ(drawn(false), 0) << "it is still culled by its sphere";
    // Removes the far copy at index 1 so that the same script can be tried again at the origin,
    // where the sphere test lets it through.
    m_manager.DeleteAttachedEffectAt(1);
    place("unfiltered.esf", 0);
    StepAll();
    EXPECT_GT(drawn(false), 0);
}
} // namespace
