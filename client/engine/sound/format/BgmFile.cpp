/*
 * Decodes a music file into records of one map and its entries, and finds the entry that a pixel's
 * colour names. ParseBgmFile reads the records in turn and folds them into the list through Merge,
 * so a cell occurs once in the result. Whether the reading went well is asked after the last
 * record.
 */
#include "client/engine/sound/format/BgmFile.h"

namespace
{
BgmRecord ReadRecord(CByteReader& in)
{
    BgmRecord record;
    record.map.cell = in.Value<ZoneCell>();
    record.map.imageName = ReadNameField(in);
    // The count stands before the pixels and the entries' data after them, so the list gets its
    // size here and its contents below.
    record.entries.resize(in.Count(in.I32(), RegionMap::kNameSize));
    record.map.pixels = in.Vector<uint32_t>(RegionMap::kPixelCount);
    // The file holds the types of the whole list, then the colours, then the names. Joining the
    // three loops would misread it.
    for (BgmEntry& entry : record.entries)
        entry.type = in.Value<MusicType>();
    for (BgmEntry& entry : record.entries)
        entry.color = in.U32();
    for (BgmEntry& entry : record.entries)
        entry.file = ReadNameField(in);
    return record;
}

void Merge(std::vector<BgmRecord>& records, BgmRecord record)
{
    const auto earlier = std::find_if(records.begin(), records.end(),
                                      [&](const BgmRecord& each) { return each.map.cell == record.map.cell; });
    if (earlier == records.end())
        return records.push_back(std::move(record));

    // Earlier entries stay in front, so FindEntry prefers them when both records use a colour.
    earlier->map = std::move(record.map);
    earlier->entries.insert(earlier->entries.end(), record.entries.begin(), record.entries.end());
}
} // namespace

std::string BgmEntry::EntryEffect() const
{
    constexpr std::string_view kExtension = "esf";
    // "town.mp3" becomes "town.esf". The dot is taken from the name, and a name of three
    // characters or fewer gives an empty string.
    return file.size() > kExtension.size() ? file.substr(0, file.size() - kExtension.size()).append(kExtension) : "";
}

const BgmEntry* BgmRecord::FindEntry(uint32_t pixel) const
{
    for (const BgmEntry& entry : entries)
    {
        if (entry.color == RegionColor(pixel))
            return &entry;
    }
    return nullptr;
}

std::optional<std::vector<BgmRecord>> ParseBgmFile(ByteView file)
{
    CByteReader in(file);
    std::vector<BgmRecord> records;
    for (size_t left = in.Count(in.I32(), RegionMap::kPixelCount * sizeof(uint32_t)); left > 0; --left)
        Merge(records, ReadRecord(in));
    return in.Ok() ? std::optional(std::move(records)) : std::nullopt;
}
