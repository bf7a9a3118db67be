#include "client/script/compiler/Node.h"

#include <algorithm>

namespace script
{

std::vector<const Node*> ListElements(const Node* list, NodeKind listKind)
{
    const bool chainsLeft = listKind == TYPE_STATEMENT_LIST || listKind == TYPE_DECLARATOR_LIST;
    const size_t rest = chainsLeft ? 0 : 1;

    std::vector<const Node*> elements;
    for (; list && list->kind == listKind; list = list->children[rest])
        elements.push_back(list->children[1 - rest]);
    if (list)
        elements.push_back(list);
    if (chainsLeft)
        std::reverse(elements.begin(), elements.end());
    return elements;
}

} // namespace script
