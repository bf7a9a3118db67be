#pragma once

#include "common/platform/SystemBox.h"

#include <mutex>
#include <vector>

namespace test
{
/// While one lives, system boxes are recorded and answered. Without one, a system box fails the test.
class CObservedBoxes
{
public:
    explicit CObservedBoxes(int answer = IDOK);
    ~CObservedBoxes();

    std::vector<SystemBox> Boxes() const;
    std::vector<std::string> Texts() const;

private:
    mutable std::mutex m_mutex;
    std::vector<SystemBox> m_boxes;
    SystemBoxHandler m_previous;
};
} // namespace test
