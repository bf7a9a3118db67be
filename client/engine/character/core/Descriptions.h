#pragma once

#include "client/engine/character/core/ChrModelDesc.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

/// Every description of the data folder, by the id of its file name in the file-name table.
using CY3DDescriptionMap = std::map<Y3DId, std::unique_ptr<CY3DChrModelDesc>>;
CY3DDescriptionMap& DescriptionMap();

/// Reads the files of `folder` (which ends with a separator) whose names match `pattern` ("*" and "?" stand for any
/// text and any one character, letter case aside), in name order, into the description map. The first that fails
/// stops the list, and `errorText` says which it was; otherwise it stays "None".
bool BuildDescriptionList(std::string_view folder, std::string_view pattern, std::string& errorText);
