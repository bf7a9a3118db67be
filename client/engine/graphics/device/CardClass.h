#pragma once

#include <string_view>

/// Families of display adapters that get special treatment, oldest first.
enum class CardClass
{
    Voodoo,
    Tnt,
    GeForce2,
    GeForce3,
    GeForce4,
    Other,
};

CardClass ClassifyCard(std::string_view adapterDescription);
