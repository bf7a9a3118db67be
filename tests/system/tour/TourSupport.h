#pragma once

// The tour of the in-game windows: each opened the way a player or the server opens it, then drawn and kept.

#include "client/gui/core/GUIObject.h"
#include "tests/support/scenario/Scenario.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>

class CGameScene;

namespace tour
{
/// A tour of one screen size: the scenario and the size it started with.
struct Tour
{
    test::CScenario& game;
    test::ScreenSize screen;

    /// Waits until the window is shown, checks that it lies whole on the screen, and keeps its picture as
    /// build/captures/tour-<width>x<height>-<name>.png.
    void Look(const CGUIObject* window, std::string_view name) const;
    /// The same, and that the window stands at that corner.
    void LookAt(const CGUIObject* window, std::string_view name, int x, int y) const;
    /// Closes every closable window and lets a frame go by, so that the next window is seen alone.
    void CloseAll() const;
    /// Presses the key as the player does, until the window is shown.
    void PressFor(WORD key, const CGUIObject* window, std::string_view name) const;
    /// A click on the control, until the window is shown.
    void ClickFor(const CGUIObject& control, const CGUIObject* window, std::string_view name) const;
};

/// "800x600" and the like, for names of pictures and tests.
std::string SizeName(const test::ScreenSize& screen);

/// One scenario at the screen size of the parameter. The test stages what it needs on the stand-in, then enters.
class CTourTest : public testing::TestWithParam<test::ScreenSize>
{
protected:
    /// Into the world, once the notices of the entry have gone; `scene` is then the in-game scene.
    void EnterWorld();
    /// The same with the master of the guild "Lanterns", the stand-in's fourth character, in place of the first.
    void EnterWorldAsGuildMaster();

    test::CScenario game{{.screen = GetParam()}};
    Tour tour{game, GetParam()};
    CGameScene* scene = nullptr;
};

#define TOUR_SCREENS(suite)                                                                                            \
    INSTANTIATE_TEST_SUITE_P(Screens, suite, testing::Values(test::ScreenSize{800, 600}, test::ScreenSize{1024, 768}), \
                             [](const auto& info) { return tour::SizeName(info.param); })
} // namespace tour
