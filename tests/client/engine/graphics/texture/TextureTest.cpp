/*
 * Loads DDS files along three paths and compares what reaches the device: CTexture through the
 * shared cache, CResourceTexture through the resource loader, and CTextureLoadRequest through the
 * background loader and CTexturePool. The folder decides the rules, since Interface keeps the
 * stored size and refuses some formats that Object accepts. The fixture's helpers stop the loader
 * before they return, so a test sees a settled result. Other tests cover sharing, purging, pool
 * reuse, reported errors, direct fills and heap use.
 */
#include "client/engine/graphics/texture/Texture.h"
#include "client/engine/graphics/device/DeviceStates.h"
#include "client/engine/graphics/device/Draw.h"
#include "client/engine/graphics/resource/BackgroundLoader.h"
#include "client/engine/graphics/resource/ResourceFactory.h"
#include "client/engine/graphics/resource/ResourceLoader.h"
#include "client/engine/graphics/texture/ResourceTexture.h"
#include "client/engine/graphics/texture/Surface.h"
#include "client/engine/graphics/texture/TextureCache.h"
#include "client/engine/graphics/texture/TextureLoader.h"
#include "client/engine/graphics/texture/TextureLoadRequest.h"
#include "client/engine/graphics/texture/TexturePool.h"
#include "common/base/File.h"
#include "common/base/math/Color.h"
#include "tests/client/engine/graphics/texture_format/DdsCases.h"
#include "tests/support/Environment.h"
#include "tests/support/graphics/TestDevice.h"
#include "tests/support/heap/HeapCounter.h"
#include "tests/support/TempFolder.h"
#include "tests/support/windows/ObservedBoxes.h"

#include <gmock/gmock.h>

namespace
{
using test::IsColor;
using testing::ElementsAre;

class Textures : public test::GraphicsTest
{
protected:
    // Holds five columns and two rows of 128 pixels, the grid in which the sample textures are
    // drawn.
    Textures() : GraphicsTest({.width = 640, .height = 256})
    {
        factory.Register<CResourceTexture>(ResourceKind::Texture);
        registry.Init();
        resourceLoader.Start();
        backgroundLoader.Start();
        CTexturePool::Init(Device(), folder.Path());
    }

    // The body runs before the members and the graphics base class are torn down, so the pool
    // gives up its textures first.
    ~Textures() override { CTexturePool::ReleaseAll(); }

    CTexture Load(std::string_view subFolder, std::string_view name)
    {
        // The folder is shared state and not a property of the texture, so it is set anew for each
        // load.
        SetTextureFolder(folder.Path(subFolder));
        CTexture texture;
        texture.Load(name);
        return texture;
    }

    ResourceRef<CResourceTexture> LoadResource(std::string_view subFolder, std::string_view name)
    {
        SetResourceTextureFolder(folder.Path(subFolder));
        ResourceRef<CResourceTexture> resource = GetResourceTexture(name);
        // Stop completes the queued load before it returns. It also does so on a loader that is
        // already stopped, which lets one test call this helper repeatedly.
        resourceLoader.Stop();
        return resource;
    }

    std::unique_ptr<CTextureLoadRequest> Request(std::string_view path)
    {
        auto request = std::make_unique<CTextureLoadRequest>(folder.Path(path));
        // The queue gets a bare pointer. The Stop below drains it before the caller can destroy
        // the request.
        GlobalRequestQueue().Push(request.get());
        backgroundLoader.Stop();
        return request;
    }

    void WriteToBothFolders(const std::string& name, ByteView file)
    {
        folder.Write("Interface\\" + name, file);
        folder.Write("Object\\" + name, file);
    }

    /// Draws the texture's colours, and below them its alpha as grey.
    void ExpectDrawnHalves(IDirect3DTexture8* texture, const DdsCase& c)
    {
        // Leaves only this helper on failure, not the test that called it.
        ASSERT_TRUE(texture);
        const Image frame = RenderFrame([&] {
            Device()->SetTexture(0, texture);
            SetColorOp(Device(), 0, D3DTOP_SELECTARG1, D3DTA_TEXTURE, D3DTA_DIFFUSE);
            DrawScreenQuad(Device(), {0, 0, 4, 4});
            // Alpha replicate copies the alpha into all three colour channels, which makes it
            // visible in a frame.
            SetColorOp(Device(), 0, D3DTOP_SELECTARG1, D3DTA_TEXTURE | D3DTA_ALPHAREPLICATE, D3DTA_DIFFUSE);
            DrawScreenQuad(Device(), {0, 4, 4, 8});
        });
        for (uint32_t x = 0; x < 4; ++x)
        {
            const uint32_t expected = x < 2 ? c.left : c.right;
            // Walks the diagonal, so four samples touch each row and each column once.
            EXPECT_TRUE(IsColor(frame.At(x, x), expected));
            // The multiplication repeats the alpha in each channel: 80 becomes 808080.
            EXPECT_TRUE(IsColor(frame.At(x, 4 + x), AlphaOf(expected) * 0x010101u));
        }
    }

    static Image ReadLevel(IDirect3DTexture8* texture, UINT level = 0)
    {
        ComPtr<IDirect3DSurface8> surface;
        texture->GetSurfaceLevel(level, surface.Put());
        return ReadSurface(surface.Get()).value();
    }

    test::CTempFolder folder;
    CResourceFactory factory;
    CResourceRegistry registry{factory};
    CResourceLoader resourceLoader;
    CBackgroundLoader backgroundLoader;
    // One instance serves the whole process, so the counts below hold only if earlier tests have
    // let go of their textures.
    CTextureCache& cache = CTextureCache::GetInstance();
};

TEST_F(Textures, EveryFormatDrawsTheSameThroughEveryPath)
{
    for (const DdsCase& c : kBasicDdsCases)
    {
        SCOPED_TRACE(c.name);
        const std::string name = Format("%s.dds", c.name);
        WriteToBothFolders(name, MakeDds(c));
        // Both folders get the same file, because each follows its own loading rules.
        for (const char* subFolder : {"Interface", "Object"})
        {
            SCOPED_TRACE(subFolder);
            ExpectDrawnHalves(Load(subFolder, name).GetTexture(), c);
            ExpectDrawnHalves(LoadResource(subFolder, name)->GetTexture(), c);
        }
        ExpectDrawnHalves(Request("Object\\" + name)->GetTexture(), c);
    }
}

TEST_F(Textures, OnlyInterfaceFoldersKeepTheStoredShapeAndLimitTheFormats)
{
    // A DDS header stores the height before the width, low byte first, so this is 6 wide and 2
    // high.
    WriteToBothFolders("odd.dds", MakeDds(kArgbCase, "02000000 06000000"));
    // Asks for a .tga and gets the .dds: the extension is exchanged before the file is opened.
    const CTexture exact = Load("Interface", "odd.tga");
    EXPECT_EQ(exact.GetName(), folder.Path("Interface\\odd.dds"));
    EXPECT_EQ(exact.GetWidth(), 6u);
    EXPECT_EQ(exact.GetTexture()->GetLevelCount(), 1u);
    EXPECT_EQ(LoadResource("Interface", "odd.tga")->GetTexture()->GetLevelCount(), 1u);

    const CTexture fitted = Load("Object", "odd.tga");
    // The width 6 grows to the power of two 8, and the four levels are 8, 4, 2 and 1 wide.
    EXPECT_EQ(ReadLevel(fitted.GetTexture()).width, 8u);
    EXPECT_EQ(fitted.GetTexture()->GetLevelCount(), 4u);
    EXPECT_EQ(LoadResource("Object", "odd.tga")->GetTexture()->GetLevelCount(), 4u);

    WriteToBothFolders("grey.dds", MakeDds(kLuminanceCase));
    // The same luminance file is refused here and drawn from Object below.
    EXPECT_FALSE(Load("Interface", "grey.dds").GetTexture());
    EXPECT_FALSE(LoadResource("Interface", "grey.dds")->IsLoaded());
    ExpectDrawnHalves(Load("Object", "grey.dds").GetTexture(), kLuminanceCase);
}

TEST_F(Textures, StoredLevelsReachTheDevice)
{
    Bytes file = MakeDds(kArgbCase, "04000000 04000000", "03000000");
    // Four texels of 4 bytes for the 2 by 2 level, then one for the 1 by 1 level, which completes
    // the three levels announced in the header.
    for (const uint8_t byte : test::Hex("11*16 22*4"))
        file.push_back(byte);
    folder.Write("Interface\\levels.dds", file);

    const CTexture texture = Load("Interface", "levels.dds");
    EXPECT_EQ(ReadLevel(texture.GetTexture(), 1), Image(2, 2, 0x11111111));
    EXPECT_EQ(ReadLevel(texture.GetTexture(), 2), Image(1, 1, 0x22222222));
}

constexpr size_t kLargeBlock = 64 * 1024;
int g_largeBlocks = 0;

void CountLargeBlock(size_t size)
{
    // Called from within allocations, so it only counts and allocates nothing itself.
    g_largeBlocks += size >= kLargeBlock ? 1 : 0;
}

// A level in a format that the device lacks is decoded into memory kept for the next and written straight into the
// lock, and a file that holds every level is used as it is: loading such a texture asks the heap for no large block
// but the file's, where each would leave a hole of its size among the blocks of other sizes around it.
TEST_F(Textures, ConvertedAndCompleteTexturesAskForNoLargeBlockButTheFile)
{
    constexpr size_t kSide = 256;
    // Sum of the powers of four from 1 to 65536: (262144 - 1) / 3 = 87381 texels for the nine
    // levels from 256 down to 1.
    constexpr size_t kTexelsOfAllLevels = (kSide * kSide * 4 - 1) / 3;
    // Stored with three bytes a texel, which the device takes only as four.
    const DdsCase& stored = kBasicDdsCases[1];
    Bytes allLevels = MakeDds(stored, "00010000 00010000", "09000000");
    // The file already holds the 16 texels of a 4 by 4 picture; the other 87365 follow at three
    // bytes each.
    allLevels.resize(allLevels.size() + (kTexelsOfAllLevels - 16) * 3, 0x40);
    for (const char* name : {"a.dds", "b.dds"})
        folder.Write(std::string("Object\\") + name, allLevels);

    // The first load may allocate the decoding memory that is kept, so it stays outside the count.
    EXPECT_TRUE(Load("Object", "a.dds").GetTexture());
    g_largeBlocks = 0;
    test::ObserveAllocations(CountLargeBlock);
    // A second file name, since the cache could answer for the first one without loading.
    const CTexture again = Load("Object", "b.dds");
    // Switched off before the checks, which may allocate on their own.
    test::ObserveAllocations(nullptr);
    ASSERT_TRUE(again.GetTexture());
    EXPECT_TRUE(IsColor(ReadLevel(again.GetTexture()).At(0, 0), stored.left));
    // The file's own block of roughly 256 KB is the one that passes the limit.
    EXPECT_EQ(g_largeBlocks, 1);
}

TEST_F(Textures, AreSharedUntilTheLastUserLetsGo)
{
    WriteToBothFolders("a.dds", MakeDds(kArgbCase));
    CTexture first = Load("Object", "a.dds");
    {
        // The extension is exchanged here too, so both names lead to the same cache entry.
        const CTexture second = Load("Object", "a.bmp");
        EXPECT_EQ(second.GetTexture(), first.GetTexture());
        EXPECT_EQ(second.GetHeight(), 4u);
    }
    // Reloading the file that it already holds must not create a texture, even though this is its
    // only user.
    EXPECT_EQ(test::DeviceUseOf([&] { first.Load("a.dds"); }).textures, 0);
    EXPECT_EQ(cache.GetCount(), 1u);
    first.Unload();
    EXPECT_EQ(cache.GetCount(), 0u);
}

TEST_F(Textures, PurgeTakesExactlyOneFolderAndOutlivesItsUsers)
{
    WriteToBothFolders("a.dds", MakeDds(kArgbCase));
    const CTexture other = Load("Interface", "a.dds");
    CTexture stale = Load("Object", "a.dds");
    // Folder names are compared with their case, so this call removes nothing.
    cache.PurgeFolder(folder.Path("object"));
    EXPECT_EQ(cache.GetCount(), 2u);
    cache.PurgeFolder(folder.Path("Object"));
    EXPECT_EQ(cache.GetCount(), 1u);

    // The purge dropped the entry but not the texture that stale still holds, so this load makes a
    // second entry under the same name.
    const CTexture fresh = Load("Object", "a.dds");
    // Letting go of the purged texture must not take the new entry of the same name with it.
    stale.Unload();
    EXPECT_EQ(cache.GetCount(), 2u);
}

TEST_F(Textures, AMissingFileIsReportedAndNotRemembered)
{
    const test::CObservedBoxes boxes;
    const CTexture missing = Load("Interface", "late.dds");
    EXPECT_FALSE(missing.GetTexture());
    EXPECT_THAT(boxes.Texts(), ElementsAre("File not found " + folder.Path("Interface\\late.dds")));

    WriteToBothFolders("late.dds", MakeDds(kArgbCase));
    const CTexture found = Load("Interface", "late.dds");
    EXPECT_TRUE(found.GetTexture());
    // A failed load leaves no entry behind, so the file is found once it exists, and from then on
    // it is shared.
    EXPECT_EQ(Load("Interface", "late.dds").GetTexture(), found.GetTexture());
}

TEST_F(Textures, ACutFileFailsOnEveryPath)
{
    Bytes file = MakeDds(kArgbCase);
    // A single missing byte at the end is enough to make the load fail.
    file.pop_back();
    WriteToBothFolders("cut.dds", file);

    EXPECT_FALSE(Load("Object", "cut.dds").GetTexture());
    EXPECT_FALSE(Request("Object\\cut.dds")->IsReady());
    const auto resource = LoadResource("Object", "cut.dds");
    // Loaded here means that the attempt is over, not that there is a texture, so users have to
    // check GetTexture as well.
    EXPECT_TRUE(resource->IsLoaded());
    EXPECT_FALSE(resource->GetTexture());

    // Starts watching only now, so boxes from the loads above are not in the list.
    const test::CObservedBoxes boxes;
    EXPECT_FALSE(Load("Interface", "cut.dds").GetTexture());
    EXPECT_FALSE(LoadResource("Interface", "cut.dds")->GetTexture());
    EXPECT_THAT(boxes.Texts(), ElementsAre("LoadAllMipSurface Load Failed", folder.Path("Interface\\cut.dds"),
                                           "LoadAllMipSurface Load Failed"));
}

TEST_F(Textures, ImpossiblePathsAndOversizedFilesLoadNothing)
{
    EXPECT_FALSE(Load("Object", std::string(300, 'x')).GetTexture());
    // With a path this long there is not even a resource, so the reference itself is empty.
    EXPECT_FALSE(LoadResource("Object", std::string(300, 'x')));
    SetTextureFolder("");
    CTexture tooShort;
    tooShort.Load("ab");
    EXPECT_FALSE(tooShort.GetTexture());

    Bytes padded = MakeDds(kArgbCase);
    // The picture at the front stays intact, so only the size of the file can make Object refuse
    // what Interface still loads.
    padded.resize(5'593'025);
    WriteToBothFolders("big.dds", padded);
    EXPECT_FALSE(Load("Object", "big.dds").GetTexture());
    EXPECT_TRUE(Load("Interface", "big.dds").GetTexture());
}

TEST_F(Textures, FillsHonourThePitchAndStayInsideTheLevel)
{
    // Three 16-bit texels are 6 bytes, which the device pads.
    CTexture mark;
    mark.CreateEmpty(3, 2, 1, D3DFMT_R5G6B5);
    // The source is 4 by 3 and the level 3 by 2, so the fourth texel of each row and the whole
    // third row must be dropped. The leading AA is no texel: reading starts at the second byte,
    // where 00F8 is F800, pure red.
    mark.FillTexture16(4, 3, test::Hex("AA  00F8 E007 1F00 FFFF  1F00 0000 00F8 FFFF  FF*8"));
    EXPECT_THAT(ReadLevel(mark.GetTexture()).pixels,
                ElementsAre(0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFF0000FF, 0xFF000000, 0xFFFF0000));

    CTexture map;
    map.CreateEmpty(2, 3, 1, D3DFMT_A8R8G8B8);
    map.FillTexture32(2, 3, std::vector<uint32_t>(6, 9));
    // One column wide with two values for three rows: rows one and two get 1 and 2, and the third
    // keeps its 9 because the data has ended.
    map.FillTexture32(1, 3, std::vector<uint32_t>{1, 2});
    EXPECT_THAT(ReadLevel(map.GetTexture()).pixels, ElementsAre(1, 9, 2, 9, 9, 9));
    EXPECT_EQ(static_cast<uint32_t*>(map.Lock())[0], 1u);
    map.Unlock();
}

TEST_F(Textures, AnEmptyTextureIsFreedWithItsOwnerOrReportsItsFailure)
{
    CTexture texture;
    // Zero levels asks Direct3D for the full chain.
    texture.CreateEmpty(32, 16, 0, D3DFMT_R5G6B5);
    IDirect3DTexture8* made = texture.GetTexture();
    // The extra reference keeps the texture alive past its owner, so that the Release below can
    // tell whether any other reference is left.
    made->AddRef();

    const test::CObservedBoxes boxes;
    // An impossible shape: the old texture must go even though no new one can be made.
    texture.CreateEmpty(0, 0, 1, D3DFMT_UNKNOWN);
    EXPECT_EQ(made->Release(), 0u);
    EXPECT_FALSE(texture.GetTexture());
    EXPECT_THAT(boxes.Texts(), ElementsAre("Err1"));
}

TEST_F(Textures, ThePoolReusesTheNewestTextureOfTheSameShape)
{
    folder.Write("a.dds", MakeDds(kArgbCase));
    auto older = Request("a.dds");
    auto newer = Request("a.dds");
    // Kept only for comparison, as the request that owns it is about to be destroyed.
    const IDirect3DTexture8* newest = newer->GetTexture();
    // The order matters: the newer texture returns to the pool last, which makes it the one to be
    // handed out next.
    older.reset();
    newer.reset();
    EXPECT_EQ(CTexturePool::GetCount(), 2u);

    // Two idle textures of 4 by 4 are waiting, yet asking for two levels matches neither and
    // creates a new one.
    EXPECT_EQ(test::DeviceUseOf([] { CTexturePool::Get(4, 4, 2, D3DFMT_A8R8G8B8); }).textures, 1);
    EXPECT_EQ(Request("a.dds")->GetTexture(), newest);
}

TEST_F(Textures, ASavedSurfaceLoadsAgainAsATexture)
{
    ComPtr<IDirect3DSurface8> surface;
    Device()->CreateImageSurface(4, 4, D3DFMT_R5G6B5, surface.Put());
    // Red above blue in one column, which writing stretches over the 4 by 4 surface; the corners
    // are checked below.
    Image picture(1, 2, 0xFFFF0000);
    picture.At(0, 1) = 0xFF0000FF;
    ASSERT_EQ(WriteSurface(surface.Get(), picture), D3D_OK);
    ASSERT_TRUE(SaveSurfaceToFile(folder.Path("shot.bmp"), surface.Get()));

    const auto texture = CreateTextureFromFile(Device(), folder.Path("shot.bmp"));
    EXPECT_EQ(ReadLevel(texture.Get()).At(3, 0), 0xFFFF0000);
    EXPECT_EQ(ReadLevel(texture.Get()).At(0, 3), 0xFF0000FF);
    // Level 2 of a 4 by 4 texture is a single texel, the average of half red and half blue.
    EXPECT_TRUE(IsColor(ReadLevel(texture.Get(), 2).At(0, 0), 0x800080));
    EXPECT_EQ(ReadLevel(CTexture::GetWhiteTexture()), Image(1, 1, kOpaqueWhite));
}

TEST_F(Textures, TheSampleTexturesDrawInBothQualities)
{
    constexpr D3DCOLOR kSky = 0xFF4878B0;
    constexpr const char* kPaths[] = {"Interface\\EmberCrest", "Interface\\VowScroll", "Interface\\CompassRose",
                                      "Interface\\BlueOrb",    "Object\\StoneBlocks",  "Object\\ClayTiles",
                                      "Object\\Trellis",       "Effect\\SoftGlow",     "Effect\\RuneCircle",
                                      "NatureObject\\Clouds"};
    // Counted as the background below, so each pixel that differs from it was drawn by a texture.
    BaseGraphicsLayer::SetClearColor(kSky);
    SetBlend(Device(), D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA);
    for (const char* quality : {"Texture", "LowTexture"})
    {
        BeginFrame();
        for (size_t i = 0; i < std::size(kPaths); ++i)
        {
            SetTextureFolder(test::SampleInstall(JoinPath(quality, FolderOf(kPaths[i]))));
            CTexture texture;
            texture.Load(Format("%s.dds", FileNameOf(kPaths[i])));
            ASSERT_TRUE(texture.GetTexture()) << kPaths[i];
            Device()->SetTexture(0, texture.GetTexture());
            // The divisions stay in whole numbers until the factor 128.0f: index 7 gives column 2
            // and row 1, so the corner is at 256, 128.
            const float left = i % 5 * 128.0f;
            const float top = i / 5 * 128.0f;
            // The texture goes out of scope after this draw while still set on the device, which
            // holds a reference of its own.
            DrawScreenQuad(Device(), {left, top, left + 128, top + 128});
        }
        const Image frame = EndFrame();
        test::SavePng(Format("sample-%s", quality), frame);
        for (uint32_t i = 0; i < std::size(kPaths); ++i)
            EXPECT_GT(test::CountOtherPixels(test::Crop(frame, i % 5 * 128, i / 5 * 128, 128, 128), kSky), 1000u)
                << kPaths[i];
    }
}
} // namespace
