#pragma once

#include <cstddef>
#include <vector>

/// A right isosceles triangle of a ground mesh. Splitting it joins its apex to the middle of its base.
/// The neighbours are the triangles across its base and its two legs; they may belong to other sectors.
struct CBinTriNode
{
    CBinTriNode* leftChild = nullptr;
    CBinTriNode* rightChild = nullptr;
    CBinTriNode* baseNeighbor = nullptr;
    CBinTriNode* leftNeighbor = nullptr;
    CBinTriNode* rightNeighbor = nullptr;
};

/// The nodes below the roots of all sectors. They are handed out one by one and taken back all at once.
class CBinTriPool
{
public:
    static constexpr size_t kCapacity = 128000;

    explicit CBinTriPool(size_t capacity = kCapacity) : m_nodes(capacity) {}

    /// Every tree that has nodes from the pool must be reset as well.
    void Reset() { m_used = 0; }
    size_t GetUsedCount() const { return m_used; }

    /// Gives the node children, and splits as many neighbours as it takes to keep the mesh free of cracks.
    /// When the pool is exhausted, a message box says so and the node stays as it is.
    void SplitNode(CBinTriNode& node);

private:
    CBinTriNode* Allocate();

    std::vector<CBinTriNode> m_nodes;
    size_t m_used = 0;
};
