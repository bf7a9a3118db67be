// Where a creature's overlays hang on the screen, and where its figure stands there.

#include "client/core/NetworkData.h"
#include "client/engine/character/model/Y3DGeneralChrModel.h"
#include "client/engine/graphics/device/BaseGraphicsLayer.h"
#include "client/engine/graphics/scene/ViewCamera.h"
#include "client/engine/world/SceneLayer.h"
#include "client/game/creature/AVCreature.h"
#include "client/game/creature/CharData.h"
#include "client/game/process/GameProcess.h"
#include "client/game/process/PickRules.h"

#include <algorithm>
#include <cmath>

std::optional<OverlayAnchor> OverlayAnchorOf(TAVCreature& creature)
{
    CVector3 centre;
    if (!BaseGraphicsLayer::ProjectToScreen(creature.GetCenterPosition(), centre) || centre.z < 0 || centre.z > 1)
        return std::nullopt;
    CVector3 top;
    const CVector3 position = creature.GetPosition();
    if (!BaseGraphicsLayer::ProjectToScreen({position.x, position.y + kLabelHeight, position.z}, top) || top.z < 0 ||
        top.z > 1)
        return std::nullopt;
    // A creature that a house hides from the eye, its middle and its label point alike, shows no overlay. The building
    // that it stands on, as a camp stands on its own, hides nothing of it, while the walls of one with rooms hide what
    // is in them from an eye outside; nor is the own character ever hidden, since the camera keeps it in sight.
    const CVector3 eye = CViewCamera::GetInstance().GetPosition();
    if (creature.GetId() != GetNetworkData().ownCharacterId &&
        CSceneLayer::IsSegmentBlocked(eye, creature.GetCenterPosition(), &position) &&
        CSceneLayer::IsSegmentBlocked(eye, {position.x, position.y + kLabelHeight, position.z}, &position))
        return std::nullopt;
    return OverlayAnchor{static_cast<int>(top.x), static_cast<int>(top.y), centre};
}

GUIPoint PlacedLabelPoint(const TAVCreature& creature, const OverlayAnchor& anchor)
{
    return {anchor.x + creature.marks.overlayShift, anchor.y + creature.marks.overlayLift};
}

std::optional<NameplateRect> PlacedNameplateOf(TAVCreature& creature, const CharData& record)
{
    const std::optional<OverlayAnchor> anchor = OverlayAnchorOf(creature);
    if (!anchor)
        return std::nullopt;
    const GUIPoint point = PlacedLabelPoint(creature, *anchor);
    return NameplateOf(static_cast<int>(creature.GetKind()), record.name, record.stallTitle,
                       static_cast<float>(point.x), static_cast<float>(point.y));
}

std::optional<GUIRect> FigureBoxOf(TAVCreature& creature)
{
    const CY3DGeneralChrModel* model = creature.GetModel();
    if (model == nullptr)
        return std::nullopt;
    CVector3 low, high;
    model->GetBounds(low, high);
    // The bounds turn with the model, so the box stands upright around its feet as wide as its widest reach.
    const float reach = std::max({-low.x, high.x, -low.z, high.z});
    if (reach <= 0 || high.y <= low.y)
        return std::nullopt;
    const CVector3 feet = creature.GetPosition();
    std::optional<GUIRect> box;
    for (const float dx : {-reach, reach})
        for (const float dy : {low.y, high.y})
            for (const float dz : {-reach, reach})
            {
                CVector3 screen;
                float w = 0;
                BaseGraphicsLayer::ProjectToScreen({feet.x + dx, feet.y + dy, feet.z + dz}, screen, w);
                // A corner behind the eye has no place on the screen, and the figure reaches past its edges.
                if (w <= 0)
                    return std::nullopt;
                const GUIRect corner{static_cast<int>(std::floor(screen.x)), static_cast<int>(std::floor(screen.y)),
                                     static_cast<int>(std::ceil(screen.x)), static_cast<int>(std::ceil(screen.y))};
                box = box ? GUIRect{std::min(box->left, corner.left), std::min(box->top, corner.top),
                                    std::max(box->right, corner.right), std::max(box->bottom, corner.bottom)}
                          : corner;
            }
    return box;
}
