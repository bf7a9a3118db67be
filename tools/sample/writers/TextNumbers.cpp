/*
 * Runs a compiled text script in a virtual machine and collects the texts it registers under each
 * number. RunTextScript keeps every text given, and the two public functions read that record
 * differently: CheckTextNumbers rejects numbers with several texts, and ReadTexts takes the last
 * of each. Each call runs the script afresh.
 */
#include "tools/sample/writers/TextNumbers.h"

#include "client/script/Diagnostics.h"
#include "client/script/runtime/VirtualMachine.h"
#include "common/base/Format.h"

#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace sample
{
namespace
{
std::string Quoted(const std::vector<std::string>& texts)
{
    std::string list;
    for (const std::string& text : texts)
        list += (list.empty() ? "\"" : ", \"") + text + '"';
    return list;
}

/// Every text that the script gives each number, in the order given.
std::map<int64_t, std::vector<std::string>> RunTextScript(const script::Image& image)
{
    std::map<int64_t, std::vector<std::string>> texts;
    int64_t next = 0;
    // Appending instead of replacing is what lets repeats be found later.
    const auto addNext = [&](std::string_view text) { texts[next++].emplace_back(text); };
    const auto addAt = [&](int number, std::string_view text) {
        // Moves the counter too, so texts without a number continue from here: after one at 10,
        // the next goes to 11.
        next = number;
        addNext(text);
    };

    try
    {
        CVirtualMachine machine(image);
        // Both forms share one name and differ in their parameters, with or without a number.
        machine.RegisterFunction(script::MakeNative(std::function(addNext)), "AddString");
        machine.RegisterFunction(script::MakeNative(std::function(addAt)), "AddString");
        // Does nothing, but lets scripts that call it run; it adds no text.
        machine.RegisterFunction(script::MakeNative(std::function([](int, int, std::string_view) {})), "TavNation");
        machine.Execute();
    }
    catch (const script::CFatalError& error)
    {
        throw std::runtime_error(error.what());
    }
    return texts;
}
} // namespace

void CheckTextNumbers(const script::Image& image)
{
    std::string repeats;
    // The map is sorted, so repeats are reported by rising number, all in one exception. A line
    // reads: text 7 is defined twice: "a", "b".
    for (const auto& [number, given] : RunTextScript(image))
        if (given.size() > 1)
            repeats +=
                Format("text %d is defined %s: %s\n", number,
                       given.size() == 2 ? std::string("twice") : Format("%d times", given.size()), Quoted(given));
    if (!repeats.empty())
        throw std::runtime_error(repeats);
}

std::map<int64_t, std::string> ReadTexts(const script::Image& image)
{
    std::map<int64_t, std::string> table;
    // An entry exists only once a text has been added to it, so `back` always has one to return.
    for (auto& [number, given] : RunTextScript(image))
        table[number] = std::move(given.back());
    return table;
}
} // namespace sample
