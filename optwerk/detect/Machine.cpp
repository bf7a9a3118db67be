/*
 * Collects hardware and system facts into one Machine and answers threshold questions about them.
 * Detect is the entry point; the queries after it read stored fields alone, so their answers
 * describe the moment of detection.
 */
#include "optwerk/detect/Machine.h"

#include "common/base/Format.h"

namespace
{
constexpr size_t kMaxDrives = 20;
constexpr uint64_t kLargePageFileMB = 401;
constexpr DirectXVersion kRequiredDirectX{8, 0, 'a'};

/// The largest values that still count as low and as medium.
struct ClassLimits
{
    uint64_t low;
    uint64_t medium;

    // Both limits are inclusive: a processor at 900,000 kHz scores 1, one at 900,001 scores 2.
    double Classify(uint64_t value) const { return value <= low ? 1 : value <= medium ? 2 : 3; }
};

constexpr ClassLimits kProcessorKHz{900'000, 1'500'000};
constexpr ClassLimits kVideoBytes{96 << 20, 192 << 20};
constexpr ClassLimits kMemoryBytes{384 << 20, 768 << 20};

std::vector<FixedDrive> DetectDrives()
{
    std::vector<FixedDrive> drives;
    for (char letter = 'C'; letter <= 'Z' && drives.size() < kMaxDrives; ++letter)
    {
        const std::string root = Format("%c:\\", letter);
        if (GetDriveTypeA(root.c_str()) != DRIVE_FIXED)
            continue;
        ULARGE_INTEGER available{}, total{}, free{};
        // If the query fails, the drive is still listed, with the zeros set above.
        GetDiskFreeSpaceExA(root.c_str(), &available, &total, &free);
        drives.push_back({root, available.QuadPart, total.QuadPart, free.QuadPart});
    }
    return drives;
}

std::string DetectSoundCard()
{
    WAVEOUTCAPSA caps{};
    const bool found = waveOutGetNumDevs() > 0 && waveOutGetDevCapsA(0, &caps, sizeof caps) == MMSYSERR_NOERROR;
    // The name is cut at the buffer's size, in case no terminator lies within it.
    return found ? std::string(caps.szPname, strnlen(caps.szPname, sizeof caps.szPname)) : std::string();
}
} // namespace

Machine Machine::Detect()
{
    Machine machine;
    machine.os = DetectOs();
    machine.DetectMemory();
    machine.DetectProcessor();
    machine.drives = DetectDrives();
    machine.soundCard = DetectSoundCard();
    machine.DetectDirectX();
    machine.directX = DetectDirectXVersion();
    return machine;
}

HardwareClass Machine::GetHardwareClass() const
{
    // Weights of 0.3, 0.3 and 0.4. The order of the operations decides the cases that land on a whole number.
    const double memories =
        kVideoBytes.Classify(driverCaps.dwVidMemTotal) * 0.1 + kMemoryBytes.Classify(memory.dwTotalPhys) * 0.1;
    // The cast truncates, so High needs the top class in all three parts: top memory and processor
    // with medium video give 2.7, which is Medium.
    const double score = (memories + kProcessorKHz.Classify(processorKHz) * 0.13333333333333333) * 3.0;
    return static_cast<HardwareClass>(static_cast<int>(score));
}

uint64_t Machine::MemoryMB() const
{
    // Bytes short of a whole kilobyte are dropped before rounding up: 511.5 MB gives 512, but 1 MB
    // plus one byte stays 1.
    return ((uint64_t{memory.dwTotalPhys} >> 10) + 1023) / 1024;
}

double Machine::GetDiskSizeGB() const
{
    return drives.empty() ? 0 : static_cast<double>(drives.front().freeBytes) / (1 << 30);
}

bool Machine::HasLargePageFile() const
{
    return memory.dwAvailPageFile >> 20 >= kLargePageFileMB;
}

bool Machine::HasRequiredDirectX() const
{
    return directX.Packed() >= kRequiredDirectX.Packed();
}
