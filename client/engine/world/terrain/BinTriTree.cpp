/*
 * Splits triangles of the ground mesh into two children taken from a fixed pool, and rewires the
 * neighbour pointers on both sides of each cut. A split across a shared base runs through
 * SplitNode twice, once for each triangle, and the second call joins the four children.
 */
#include "client/engine/world/terrain/BinTriTree.h"

#include "client/engine/graphics/texture/TextureFile.h"
#include "common/platform/SystemBox.h"

namespace
{
constexpr std::string_view kPoolExhaustedText = "너무 많다";

void Relink(CBinTriNode* neighbor, const CBinTriNode& parent, CBinTriNode* child)
{
    if (!neighbor)
        return;
    if (neighbor->baseNeighbor == &parent)
        neighbor->baseNeighbor = child;
    else if (neighbor->leftNeighbor == &parent)
        neighbor->leftNeighbor = child;
    else if (neighbor->rightNeighbor == &parent)
        neighbor->rightNeighbor = child;
}
} // namespace

CBinTriNode* CBinTriPool::Allocate()
{
    if (m_used < m_nodes.size())
        return &m_nodes[m_used++];

    ShowSystemBox(kPoolExhaustedText, kPlainBoxCaption);
    return nullptr;
}

void CBinTriPool::SplitNode(CBinTriNode& node)
{
    if (node.leftChild)
        return;

    // Only two triangles that share their base can be split together.
    if (node.baseNeighbor && node.baseNeighbor->baseNeighbor != &node)
        SplitNode(*node.baseNeighbor);

    // A forced split above has used Relink to point this node's base at the child that shares it.
    CBinTriNode* const left = Allocate();
    CBinTriNode* const right = Allocate();
    if (!left || !right)
        return;

    *left = {.baseNeighbor = node.leftNeighbor, .leftNeighbor = right};
    *right = {.baseNeighbor = node.rightNeighbor, .rightNeighbor = left};
    node.leftChild = left;
    node.rightChild = right;
    Relink(node.leftNeighbor, node, left);
    Relink(node.rightNeighbor, node, right);

    CBinTriNode* const base = node.baseNeighbor;
    if (!base)
        return;
    // That call finds this node already split, so it goes on to the cross links below and does not
    // come back here.
    if (!base->leftChild)
        return SplitNode(*base);

    base->leftChild->rightNeighbor = right;
    base->rightChild->leftNeighbor = left;
    left->rightNeighbor = base->rightChild;
    right->leftNeighbor = base->leftChild;
}
