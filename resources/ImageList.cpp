/*
 * Lists the images the program draws for its resources, one table row per image. The draw
 * functions run only when a caller invokes `draw`, so reading the table costs no drawing.
 */
#include "ImageList.h"

#include "Artwork.h"

namespace zolt::art {
namespace {

// The side restates the size the draw function builds, 8 for DrawLinkButton and 19 for
// DrawStepButton, so change both together. RowPictures loads 4, 5, 10, 100 and 101 by number.
const ImageResource kImages[] = {
    {0, "up.bmp", ImageClass::kPicture, 13, [] { return DrawArrowButton(Arrow::kUp, false); }},
    {1, "up_d.bmp", ImageClass::kPicture, 13, [] { return DrawArrowButton(Arrow::kUp, true); }},
    {2, "down.bmp", ImageClass::kPicture, 13, [] { return DrawArrowButton(Arrow::kDown, false); }},
    {3, "down_d.bmp", ImageClass::kPicture, 13, [] { return DrawArrowButton(Arrow::kDown, true); }},
    {4, "a", ImageClass::kPicture, 8, [] { return DrawLinkButton(Link::kOff); }},
    {5, "b", ImageClass::kPicture, 8, [] { return DrawLinkButton(Link::kOn); }},
    {10, "dis", ImageClass::kPicture, 8, [] { return DrawLinkButton(Link::kDisabled); }},
    {11, "bk", ImageClass::kBitmap, 80, [] { return DrawBackgroundTile(); }},
    {100, "check_no", ImageClass::kPicture, 19, [] { return DrawStepButton(false); }},
    {101, "check_yes", ImageClass::kPicture, 19, [] { return DrawStepButton(true); }},
};

}  // namespace

std::span<const ImageResource> AppImages() { return kImages; }

}  // namespace zolt::art
