/*
 * Checks that the reverb is set only on a card that supports it fully, and that the exact bytes
 * reach the card. A fake property set stands in for the card: it answers the support query with a
 * chosen value, counts references and records what is set.
 */
#include "client/engine/sound/EaxListener.h"
#include "common/base/ByteWriter.h"
#include "tests/support/Hex.h"

#include <gtest/gtest.h>

namespace
{
// Lives on the test's stack, so Release only counts and never deletes. Set replaces the record,
// which therefore shows the last call alone.
struct FakeCard : IKsPropertySet
{
    ULONG support = 0;
    ULONG references = 0;
    Bytes written; ///< The property set, the property and the record.

    HRESULT WINAPI QueryInterface(REFIID id, void** object) override
    {
        EXPECT_TRUE(id == IID_IKsPropertySet);
        *object = this;
        AddRef();
        return S_OK;
    }

    ULONG WINAPI AddRef() override { return ++references; }
    ULONG WINAPI Release() override { return --references; }
    HRESULT WINAPI Get(REFGUID, ULONG, void*, ULONG, void*, ULONG, ULONG*) override { return E_NOTIMPL; }

    HRESULT WINAPI QuerySupport(REFGUID, ULONG, ULONG* result) override
    {
        *result = support;
        return S_OK;
    }

    HRESULT WINAPI Set(REFGUID set, ULONG property, void*, ULONG, void* data, ULONG size) override
    {
        written = CByteWriter().Value(set).U32(property).Bytes({static_cast<uint8_t*>(data), size}).Take();
        return S_OK;
    }
};
} // namespace

TEST(EaxListener, SetsTheGenericEnvironmentOnlyWithFullSupport)
{
    // Declared before the listener so that it is destroyed after it.
    FakeCard card;
    CEaxListener reverb;
    // Support has one bit for reading (1) and one for writing (2). Either alone is refused, and so
    // is 7, which has both and one more; only exactly 3 passes. A refusal must also give back its
    // reference.
    for (const ULONG support : {0, 1, 2, 7})
    {
        card.support = support;
        EXPECT_FALSE(reverb.Create(card));
    }
    EXPECT_TRUE(card.written.empty());
    EXPECT_EQ(card.references, 0u);

    card.support = 3;
    EXPECT_TRUE(reverb.Create(card));
    // The first literal is the 16-byte set id and the property number in 4 bytes; the other two
    // are the record.
    EXPECT_EQ(card.written, test::Hex("A8A60603 24B2 D211 99E50000E8D8C722 01000000 "
                                      "18FCFFFF 9CFFFFFF 00000000 52B8BE3F E17A543F D6F5FFFF 4260E53B "
                                      "C8000000 5839343C 00000000 0000F040 0000803F 0000A0C0 3F000000"));
}
