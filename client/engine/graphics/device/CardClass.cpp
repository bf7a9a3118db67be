/*
 * Finds the card family by looking for a known name anywhere in the adapter's description, case
 * included. The first match in table order wins, and "RIVA TNT2" counts as Tnt.
 */
#include "client/engine/graphics/device/CardClass.h"

#include <utility>

CardClass ClassifyCard(std::string_view adapterDescription)
{
    static constexpr std::pair<std::string_view, CardClass> kFamilies[] = {
        {"Voodoo", CardClass::Voodoo},     {"TNT", CardClass::Tnt},           {"GeForce2", CardClass::GeForce2},
        {"GeForce3", CardClass::GeForce3}, {"GeForce4", CardClass::GeForce4},
    };
    for (const auto& [name, cardClass] : kFamilies)
    {
        if (adapterDescription.find(name) != std::string_view::npos)
            return cardClass;
    }
    return CardClass::Other;
}
