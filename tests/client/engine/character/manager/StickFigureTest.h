/*
 * Gives character tests a manager that reads a stick figure's files. The constructor points the
 * global data paths at the figure's folders before it starts the manager, and the destructor puts
 * the old paths back. Tests add models with AddStick and inspect them through EntryOf.
 */
#pragma once

#include "client/engine/character/CharacterModel.h"
#include "client/engine/character/manager/CharacterMgr.h"
#include "client/engine/character/model/Y3DGeneralChrModel.h"
#include "client/engine/graphics/DataPaths.h"
#include "tests/support/character/StickFigure.h"
#include "tests/support/graphics/TestDevice.h"

#include <gmock/gmock.h>

namespace test
{
/// The character manager started on the stick figure's folder.
class StickFigureTest : public GraphicsTest
{
protected:
    StickFigureTest()
    {
        DataPaths& paths = GetDataPaths();
        m_savedPaths = paths;
        paths.CharacterDataPath = m_figures.DataFolder();
        paths.SoundPath = m_figures.SoundFolder();
        EXPECT_TRUE(Manager().Init());
    }

    ~StickFigureTest() override
    {
        // The manager goes first, while the shared model data that its models may use still
        // exists.
        CCharacterMgr::DestroyInstance();
        CY3DCharacterModel::ReleaseAll();
        GetDataPaths() = m_savedPaths;
    }

    static CCharacterMgr& Manager() { return CCharacterMgr::GetInstance(); }

    /// A stick figure in a new entry at the end of the list.
    CY3DGeneralChrModel* AddStick(const CVector3& position = {1000, 0, 1000})
    {
        // The default x and z lie well off the axes, where SetPosition would refuse them.
        CY3DGeneralChrModel* model =
            Manager().AddCharacter("Stick.GCMDS", "FACE_A", "HAIR_A", -1, nullptr, false, 0, 0, 0, 0);
        EXPECT_NE(model, nullptr);
        if (model)
            model->SetPosition(position);
        return model;
    }

    static CharacterEntry EntryOf(CY3DGeneralChrModel* model)
    {
        // This is a copy: changes reach the list through SetEntry.
        CharacterEntry entry;
        Manager().GetEntry(entry, model);
        return entry;
    }

private:
    // As a member, the folder exists before the constructor's body and outlives the destructor's.
    CStickFigureFolder m_figures;
    DataPaths m_savedPaths;
};
} // namespace test
