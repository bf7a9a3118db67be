#pragma once

#include "client/gui/image/GUIImage.h"

#include <deque>
#include <string>

/// The full path of a file under the interface folder.
std::string InterfaceFilePath(std::string_view name);

/// The interface sheets read from one folder, up to the first that fails. Reading them touches neither the device nor
/// the image list, so any thread may do it ahead of the GUI's start.
struct InterfaceSheets
{
    std::deque<CGUIImage> images;
    /// The sheet that did not load; empty when all did.
    std::string failedPath;
};
InterfaceSheets ReadInterfaceSheets(std::string_view folder);

/// The interface sheets, followed by whatever pictures were added. An image's number is its position.
class CGUIImageList
{
public:
    /// Stops at the first sheet that fails.
    bool LoadInterfaceImages();
    /// Takes sheets read before; the one that failed is named in a system box.
    bool LoadInterfaceImages(InterfaceSheets sheets);
    /// Puts an image at that number, with empty entries before it where the list is shorter.
    void SetImage(int number, CGUIImage image);
    void ReleaseImages() { m_images.clear(); }

    int GetCount() const { return static_cast<int>(m_images.size()); }
    /// An image without pixels for a number that has none. Valid until the images are released.
    const CGUIImage& GetImage(int number) const;

private:
    std::deque<CGUIImage> m_images;
};

/// Filled while the GUI runs.
CGUIImageList& GetImageList();
