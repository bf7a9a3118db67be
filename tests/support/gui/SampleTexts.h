#pragma once

namespace test
{
/// The font library on the current device and the sample install's English text table, for as long as it lives.
class CSampleTexts
{
public:
    CSampleTexts();
    ~CSampleTexts();
    CSampleTexts(const CSampleTexts&) = delete;
    CSampleTexts& operator=(const CSampleTexts&) = delete;

    /// False when the font library or the text table could not be loaded.
    bool Ready() const { return m_ready; }

private:
    bool m_ready = false;
};
} // namespace test
