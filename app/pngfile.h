#pragma once
// Pictures saved as PNG files without harm to what was there.

#include "app/result.h"
#include "app/services.h"

#include <QImage>
#include <QString>

#include <optional>

namespace lumera {

// The folder the save dialog opens in: the user's Pictures folder where it exists, otherwise
// the home folder where that exists (HOME may name none), otherwise the working folder.
QString pictureFolder();

// Writes `image` to `path` as PNG through a temporary file that replaces the file only once it
// is complete, so a failure leaves an existing file as it was. On failure, why, in Czech: the
// common causes (a full disk, a file size limit, missing permission, ...) in words of their own,
// any other as its kind of failure followed by the system's message. A file name longer than the
// folder takes, less the 7 bytes that the temporary copy adds to it, is refused with that limit.
Outcome writePng(const QImage& image, const QString& path);

// Writes `bytes` to `path` in the same way: through a temporary file that replaces the file only
// once it is complete, with the same reasons on failure.
Outcome writeFileSafely(const QByteArray& bytes, const QString& path);

// The picture as it is where neither side exceeds `longestSide` pixels, otherwise scaled down
// smoothly, keeping its aspect, until the longer side is that long (the shorter one at least 1).
QImage boundedPicture(const QImage& image, int longestSide);

// A picture saved through the save dialog: the path as the user reads it (native separators)
// and how the write went.
struct SavedPicture {
    QString shownPath;
    Outcome outcome;
    // "Soubor <path> nelze uložit: <reason>." for a write that failed.
    QString failure() const;
};

// Asks through the save dialog of `services` for a file, offering `fileName` in the picture
// folder, and writes `image` there as PNG; nothing when the dialog was cancelled. The image is
// a copy of the moment of the call: what is drawn while the modal dialog is open is not in it.
std::optional<SavedPicture> savePictureAs(const Services& services, const QImage& image,
                                          const QString& caption, const QString& fileName);

}  // namespace lumera
