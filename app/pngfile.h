#pragma once
// Pictures saved as PNG files without harm to what was there.

#include "app/result.h"

#include <QImage>
#include <QString>

namespace lumera {

// The folder the save dialog opens in: the user's Pictures folder where it exists, otherwise
// the home folder.
QString pictureFolder();

// Writes `image` to `path` as PNG through a temporary file that replaces the file only once it
// is complete, so a failure leaves an existing file as it was. On failure, why, in Czech: the
// common causes (a full disk, a file size limit, missing permission, ...) in words of their own,
// any other as its kind of failure followed by the system's message. A file name longer than the
// folder takes, less the 7 bytes that the temporary copy adds to it, is refused with that limit.
Outcome writePng(const QImage& image, const QString& path);

// The picture as it is where neither side exceeds `longestSide` pixels, otherwise scaled down
// smoothly, keeping its aspect, until the longer side is that long (the shorter one at least 1).
QImage boundedPicture(const QImage& image, int longestSide);

}  // namespace lumera
