// interrupted_patch FOLDER ADDRESS MOMENT: a patch run that is killed when it asks for the MOMENT-th time whether to
// stop.

#include "login/patch/Patcher.h"

namespace
{
class CKiller : public CPatchObserver
{
public:
    explicit CKiller(int moment) : m_left(moment) {}

private:
    bool ShouldStop() override { return --m_left == 0 && TerminateProcess(GetCurrentProcess(), 9); }

    int m_left;
};
} // namespace

int main(int, char** argv)
{
    CKiller killer(std::atoi(argv[3]));
    return CPatcher({.installFolder = argv[1], .patchAddress = argv[2], .localVersion = 1}, killer).Run().succeeded ? 0
                                                                                                                    : 1;
}
