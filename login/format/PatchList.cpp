#include "login/format/PatchList.h"

#include "common/base/ByteReader.h"
#include "common/base/File.h"

namespace
{
constexpr std::string_view kMagic = "PAT2";
constexpr size_t kFileNameSize = 200;
constexpr size_t kArchiveNameSize = 52;
constexpr size_t kRecordSize = 264;
} // namespace

std::optional<PatchList> ReadPatchInfo(ByteView file)
{
    CByteReader in(file);
    in.Require(AsText(in.Bytes(kMagic.size())) == kMagic);
    PatchList list{.version = in.U32()};
    list.records.resize(in.Count(in.U32(), kRecordSize));
    for (PatchRecord& record : list.records)
    {
        record = {in.FixedText(kFileNameSize), in.FixedText(kArchiveNameSize), in.U32(), in.U32(), in.U32()};
        if (!in.Require(IsContainedPath(record.fileName) && IsContainedPath(record.archiveName + ".zip")))
            break;
    }
    return in.Ok() ? std::optional(std::move(list)) : std::nullopt;
}
