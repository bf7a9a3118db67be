/*
 * Follows CRegisteredRenderObject from the list that objects enter on construction and leave on
 * destruction to the two passes that draw from it. ListedObjects walks that list; CLoggingObject
 * writes its draws into a shared string, so that one comparison shows which objects were drawn, in
 * what order and with which blend. The list is reached through a static call, so an object left
 * alive by another test would appear in it.
 */
#include "client/engine/character/render/RegisteredPasses.h"
#include "client/engine/character/render/RegisteredRenderObject.h"
#include "client/engine/graphics/device/DeviceStates.h"
#include "tests/support/graphics/TestDevice.h"

#include <gmock/gmock.h>

#include <memory>
#include <string>

namespace
{
using testing::ElementsAre;

std::vector<CRegisteredRenderObject*> ListedObjects()
{
    std::vector<CRegisteredRenderObject*> listed;
    for (CRegisteredRenderObject* object = CRegisteredRenderObject::GetFirst(); object; object = object->GetNext())
        listed.push_back(object);
    return listed;
}

/// Writes its name into a log at each draw, with the blend factors that the device has then.
class CLoggingObject : public CRegisteredRenderObject
{
public:
    CLoggingObject(std::string name, std::string& log, bool additive = false, bool keepOut = false)
        : CRegisteredRenderObject(keepOut), m_name(std::move(name)), m_log(log), m_additive(additive)
    {
    }

    void Render() override { m_log += m_name + " "; }
    void RenderAdditive() override
    {
        // The factors are read from the device at the moment of the draw, since the pass sets them
        // for the object and puts the old ones back by its end.
        IDirect3DDevice8* device = BaseGraphicsLayer::GetDevice();
        m_log += m_name + ":" + std::to_string(GetRenderState(device, D3DRS_SRCBLEND)) + "/" +
                 std::to_string(GetRenderState(device, D3DRS_DESTBLEND)) + " ";
    }
    bool IsAdditive() const override { return m_additive; }

private:
    std::string m_name;
    std::string& m_log;
    bool m_additive;
};

using RegisteredPasses = test::GraphicsTest;
} // namespace

TEST(RegisteredRenderObject, ListsEveryLiveObjectInConstructionOrder)
{
    auto first = std::make_unique<CRegisteredRenderObject>(false);
    auto middle = std::make_unique<CRegisteredRenderObject>(true);
    auto last = std::make_unique<CRegisteredRenderObject>(false);
    EXPECT_THAT(ListedObjects(), ElementsAre(first.get(), middle.get(), last.get()));

    // One object goes from the middle, then one from the front, and a new one is appended after
    // that, which would fail if the links or the end of the list were not kept up.
    middle.reset();
    EXPECT_THAT(ListedObjects(), ElementsAre(first.get(), last.get()));
    first.reset();
    EXPECT_THAT(ListedObjects(), ElementsAre(last.get()));
    auto added = std::make_unique<CRegisteredRenderObject>(false);
    last.reset();
    EXPECT_THAT(ListedObjects(), ElementsAre(added.get()));
    added.reset();
    EXPECT_THAT(ListedObjects(), ElementsAre());
}

TEST_F(RegisteredPasses, DrawShownObjectsByTextureAndTheAdditiveOnesWithTheirOwnBlend)
{
    ComPtr<IDirect3DTexture8> textures[2];
    for (auto& texture : textures)
        ASSERT_EQ(Device()->CreateTexture(4, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, texture.Put()), D3D_OK);
    // The passes order by texture address, which a test cannot choose, so the two are sorted here.
    // The object high is built first but holds the higher texture, and so must come last.
    IDirect3DTexture8* lower = std::min(textures[0].Get(), textures[1].Get());
    IDirect3DTexture8* higher = std::max(textures[0].Get(), textures[1].Get());

    std::string log;
    CLoggingObject high("high", log, true);
    high.m_texture = higher;
    high.m_sourceBlend = D3DBLEND_SRCALPHA;
    high.m_destinationBlend = D3DBLEND_INVSRCALPHA;
    CLoggingObject hidden("hidden", log, true);
    hidden.m_hidden = 1;
    CLoggingObject skin("skin", log, false, true);
    CLoggingObject low("low", log);
    low.m_texture = lower;
    CLoggingObject trail("trail", log, true);
    trail.m_texture = lower;

    DWORD blendBefore = 0;
    RenderFrame([&] {
        blendBefore = GetRenderState(Device(), D3DRS_DESTBLEND);
        // The log must name neither hidden, because of m_hidden, nor skin, because of keepOut. The
        // object low is not additive and appears before the bar alone; trail and high appear on
        // both sides.
        RenderRegisteredObjects(Device());
        log += "| ";
        RenderRegisteredAdditive(Device());
    });

    // Objects of one texture may come in any order; the additive ones keep their own blend factors (5 = source
    // alpha, 2 = one, 6 = inverse source alpha).
    EXPECT_TRUE(log == "low trail high | trail:5/2 high:5/6 " || log == "trail low high | trail:5/2 high:5/6 ") << log;
    EXPECT_EQ(GetRenderState(Device(), D3DRS_DESTBLEND), blendBefore) << "both passes put back the blend they found";
}
