#pragma once

#include "client/gui/window/GUIDialog.h"
#include "client/net/protocol/AuthPackets.h"

#include <array>
#include <optional>
#include <string_view>

class TAVCreature;

/// The window at the left of the character select in which the player makes a character for an empty slot: name,
/// class, sex, hair, face, clothes and five attributes with five bonus points. The preview is the slot's own figure,
/// dressed anew at every change. It exists for one race: 0 human (classes 1 to 4, either sex) or 1 Ormun (classes 17
/// and 18, each with its body).
class CCharCreateDlg : public CGUIDialog
{
public:
    enum class Control
    {
        Name = 5,
        NextClass = 8,
        PrevClass = 9,
        NextSex = 18,
        PrevSex = 19,
        NextHair = 22,
        PrevHair = 23,
        NextFace = 32,
        PrevFace = 33,
        NextBody = 36,
        PrevBody = 37,
        AddStr = 41,
        RemoveStr = 48,
        AddDex = 51,
        RemoveDex = 52,
        AddCon = 55,
        RemoveCon = 56,
        AddInt = 65,
        RemoveInt = 66,
        AddWis = 69,
        RemoveWis = 70,
        Create = 73,
        Cancel = 80,
        TurnPlus = 83,
        TurnMinus = 84,
        // The value labels.
        SexValue = 100,
        HairValue,
        FaceValue,
        BodyValue,
        ClassValue,
        FirstAttributeValue = 110,
        BonusValue = 115,
        FirstMarker = 120,
        FirstAttributeCaption = 130,
    };

    static constexpr int kAttributeCount = 5;
    static constexpr int kBaseAttribute = 20;
    static constexpr int kBonusPoints = 5;
    static constexpr float kTurnStep = 0.15f;

    explicit CCharCreateDlg(int32_t race);
    ~CCharCreateDlg() override;

    static CCharCreateDlg* GetInstance();

    void Reset();
    void ShowClassMarkers();
    void BuildPreview();
    void ApplyClassLook();
    void ApplySexLook();
    void NextClass();
    void PrevClass();
    void NextSex();
    void PrevSex();
    void NextHair();
    void PrevHair();
    void NextFace();
    void PrevFace();
    void NextBody();
    void PrevBody();
    void AddPoint(int attribute);
    void RemovePoint(int attribute);
    void RotateLeft();
    void RotateRight();
    void CheckNameAndCreate();
    void Cancel();

    /// The first refusal of a name, as its text, or nothing when the name may be sent.
    std::optional<int> CheckName(std::string_view name) const;
    /// The creation request for the current choices.
    CharCreationRecord BuildRecord(std::string_view name) const;

    int32_t GetRace() const { return m_race; }
    int32_t GetClass() const { return m_class; }
    int32_t GetSex() const { return m_sex; }
    int32_t GetHair() const { return m_hair; }
    int32_t GetFace() const { return m_face; }
    int32_t GetBody() const { return m_body; }
    int32_t GetBonusPoints() const { return m_bonus; }
    int32_t GetAttribute(int attribute) const { return m_attributes.at(static_cast<size_t>(attribute)); }

    void OnShow(CGUIObject* sender) override;
    void OnHide(CGUIObject* sender) override;
    void Update(bool& handled, bool& over) override;
    /// Once a refusal's box has gone, gives the keyboard back to the name field, at once: the scene calls it as a box
    /// closes, before the keys that follow it arrive.
    void RefocusAfterRefusal();

protected:
    void OnControl(const ControlEvent& event) override;

private:
    /// The figure of the selected slot, when it has a model.
    TAVCreature* Figure() const;
    int HairCount() const;
    void StepHair(int step);
    void StepFace(int step);
    void StepBody(int step);
    void StepSex();
    void StepClass(int step);
    void Turn(float step);
    /// The starting equipment of the current class and clothes, as part names.
    std::array<uint16_t, 4> StartingItems() const;
    void DressFigure(TAVCreature& creature);
    void RefreshLabels();
    void FlyBack();

    int32_t m_race;
    int32_t m_class = 1;
    int32_t m_sex = 1;
    int32_t m_bonus = kBonusPoints;
    std::array<int32_t, kAttributeCount> m_attributes{};
    int32_t m_face = 1;
    int32_t m_hair = 2;
    int32_t m_body = 0;
    int m_doneTimer = -1;
    /// A refusal's box holds the keyboard; the name takes it back once the box has gone.
    bool m_refocusName = false;
    int32_t m_classIndex = 0;
    int32_t m_sexIndex = 0;
    int32_t m_hairIndex = 1;
    int32_t m_faceIndex = 0;
    int32_t m_bodyIndex = 0;
    CGUISprite* m_markerPicture = nullptr;
};
