/*
 * Swaps in a handler that stores each box under the mutex and returns the fixed answer. The
 * destructor puts back what SetSystemBoxHandler returned, so nested objects must end in reverse
 * order.
 */
#include "tests/support/windows/ObservedBoxes.h"

namespace test
{
CObservedBoxes::CObservedBoxes(int answer)
{
    m_previous = SetSystemBoxHandler([this, answer](const SystemBox& box) {
        const std::scoped_lock lock(m_mutex);
        m_boxes.push_back(box);
        return answer;
    });
}

CObservedBoxes::~CObservedBoxes()
{
    SetSystemBoxHandler(std::move(m_previous));
}

std::vector<SystemBox> CObservedBoxes::Boxes() const
{
    const std::scoped_lock lock(m_mutex);
    return m_boxes;
}

std::vector<std::string> CObservedBoxes::Texts() const
{
    std::vector<std::string> texts;
    for (const SystemBox& box : Boxes())
        texts.push_back(box.text);
    return texts;
}
} // namespace test
