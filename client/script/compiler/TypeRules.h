#pragma once

#include "client/script/compiler/Node.h"

namespace script
{

/// Sets the node's type from its children and its symbol. Returns false when they break the rule of its kind.
bool ApplyTypeRule(Node& node);

} // namespace script
