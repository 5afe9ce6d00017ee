// The board's off-screen buffers and the sprite set read from the picture files.
#pragma once

#include <QImage>
#include <QStringList>

#include <memory>

// The tiled water, painted once at start-up.
extern QImage* WaterBuffer;
// Water with the pads, cakes, hearts and the gold drawn on it.
extern QImage* BoardBuffer;

// The sprite set: an image and a mask of the same size each. A slot after a failed read holds no picture.
using PictureSlot = std::unique_ptr<QImage>;
extern PictureSlot ZabaImages[4][2];
extern PictureSlot ZabaMasks[4][2];
extern PictureSlot MuchaImages[4][2];
extern PictureSlot MuchaMasks[4][2];
extern PictureSlot ListImages[9]; // by stage, 1 to 8
extern PictureSlot ListMasks[9];
extern PictureSlot KolacImage, KolacMask;
extern PictureSlot ZivotImage, ZivotMask;
extern PictureSlot ZlatoImage, ZlatoMask;

// Every picture file start-up reads: the water, then the sprite set in the order it is read; at a ratio above 1
// also the larger pictures made for it.
QStringList StartupPictureFiles(qreal ratio = 1.0);

// Releases the buffers and the sprite set at the end of the program.
void ReleaseBoard();
