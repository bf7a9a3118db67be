#pragma once

// A captured release arrives in form coordinates, but tabs and check boxes test it against their place in a panel. The
// paged windows all share one layout (tab strip at y 15, page at y 36), so fixed offsets make up the difference.

constexpr int kTabStripTop = 15;
constexpr int kTabHeight = 21;

constexpr int kUntitledPagedFrame = 4;
constexpr int kTitledPagedFrame = 5;
