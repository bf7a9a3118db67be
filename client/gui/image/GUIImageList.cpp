/*
 * Reads the interface sheets from disk and keeps them, with pictures added later, in one list
 * addressed by number. Reading is split from installing: ReadInterfaceSheets fills a free-standing
 * InterfaceSheets, and LoadInterfaceImages moves it into the list and reports a failure.
 */
#include "client/gui/image/GUIImageList.h"

#include "client/engine/graphics/DataPaths.h"
#include "client/engine/graphics/device/BaseGraphicsLayer.h"
#include "common/base/File.h"
#include "common/platform/SystemBox.h"

#include <algorithm>

std::string InterfaceFilePath(std::string_view name)
{
    return JoinPath(GetDataPaths().NeoInterfacePath, name);
}

InterfaceSheets ReadInterfaceSheets(std::string_view folder)
{
    InterfaceSheets sheets;
    for (std::string_view name : kInterfaceSheets)
    {
        std::string path = JoinPath(folder, name) + ".vxi";
        CGUIImage image;
        if (!image.LoadFile(path))
        {
            sheets.failedPath = std::move(path);
            break;
        }
        sheets.images.push_back(std::move(image));
    }
    return sheets;
}

bool CGUIImageList::LoadInterfaceImages()
{
    return LoadInterfaceImages(ReadInterfaceSheets(GetDataPaths().NeoInterfacePath));
}

bool CGUIImageList::LoadInterfaceImages(InterfaceSheets sheets)
{
    // After a failed load the list holds the sheets read before the failure and nothing of its
    // former content.
    ReleaseImages();
    m_images = std::move(sheets.images);
    if (sheets.failedPath.empty())
        return true;
    ShowSystemBox(sheets.failedPath, "Error", MB_OK, BaseGraphicsLayer::GetWindow());
    return false;
}

void CGUIImageList::SetImage(int number, CGUIImage image)
{
    if (number < 0)
        return;
    // A deque that grows at its end keeps references to older entries valid. Number 12 in a list
    // of 10 makes it 13 long.
    if (number >= GetCount())
        m_images.resize(static_cast<size_t>(number) + 1);
    m_images[static_cast<size_t>(number)] = std::move(image);
}

const CGUIImage& CGUIImageList::GetImage(int number) const
{
    static const CGUIImage kNone;
    return number >= 0 && number < GetCount() ? m_images[number] : kNone;
}

CGUIImageList& GetImageList()
{
    static CGUIImageList list;
    return list;
}
