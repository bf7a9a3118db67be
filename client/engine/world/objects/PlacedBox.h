#pragma once

#include "client/engine/graphics/format/MeshBox.h"
#include "common/base/math/Matrix.h"

/// A box in the frame of what it bounds, with the matrix that places that frame in the world as it is drawn.
struct PlacedBox
{
    CMatrix placement;
    MeshBox box;
};
