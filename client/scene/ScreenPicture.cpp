/*
 * Pastes pieces of nine interface images onto one picture and works out the corner that centres
 * it.
 */
#include "client/scene/ScreenPicture.h"

#include "client/gui/core/GUIManager.h"
#include "client/gui/image/GUIImageList.h"

CGUIImage ComposeScreenPicture(int firstImage)
{
    CGUIImage picture = CGUIImage::CreateImage(kScreenPictureWidth, kScreenPictureHeight);
    picture.Fill(0x000000FF);
    const CGUIImageList& images = GetImageList();
    for (const ScreenPiece& piece : kScreenPieces)
        picture.Blit(piece.source, piece.at.x, piece.at.y, images.GetImage(firstImage + piece.image));
    return picture;
}

GUIPoint ScreenPicturePlace()
{
    const CGUIManager* gui = CGUIManager::GetInstance();
    const int width = gui ? gui->GetScreenWidth() : kScreenPictureWidth;
    const int height = gui ? gui->GetScreenHeight() : kScreenPictureHeight;
    // A 1024 x 768 display gives 512 - 400 = 112 and 384 - 300 = 84; without a GUI manager the
    // corner is 0, 0.
    return {width / 2 - kScreenPictureWidth / 2, height / 2 - kScreenPictureHeight / 2};
}
