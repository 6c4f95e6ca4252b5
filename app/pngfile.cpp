#include "app/pngfile.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include <algorithm>

namespace lumera {

namespace {
QString tr(const char* text) { return QCoreApplication::translate("lumera::PngFile", text); }
}  // namespace

QString pictureFolder() {
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (!pictures.isEmpty() && QFileInfo(pictures).isDir()) return pictures;
    return QDir::homePath();
}

Outcome writePng(const QImage& image, const QString& path) {
    const QFileInfo target(path);
    const QFileInfo folder(target.absolutePath());
    const QString folderName = QDir::toNativeSeparators(folder.filePath());
    if (!folder.exists()) return Failure{tr("složka %1 neexistuje").arg(folderName)};
    if (!folder.isDir()) return Failure{tr("%1 není složka").arg(folderName)};
    if (target.isDir()) return Failure{tr("pod tímto jménem je složka")};
    if (!folder.isWritable()) return Failure{tr("do složky nelze zapisovat")};

    // Encoded in memory first, so that a failing write is the file's alone and is told apart
    // from a picture that cannot be encoded.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG")) return Failure{tr("obrázek nelze převést do PNG")};

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return Failure{tr("soubor nelze otevřít pro zápis (%1)").arg(file.errorString())};
    const qint64 written = file.write(png);
    if (written != png.size()) {
        // A write cut short (the disk filled up) is no error of the file's, just short.
        const QString why = file.error() != QFileDevice::NoError
                                ? file.errorString()
                                : tr("zapsáno jen %1 z %2 bajtů")
                                      .arg(std::max<qint64>(written, 0))
                                      .arg(png.size());
        file.cancelWriting();
        return Failure{tr("zápis se nezdařil (%1)").arg(why)};
    }
    if (!file.commit()) return Failure{tr("zápis se nezdařil (%1)").arg(file.errorString())};
    return Done{};
}

}  // namespace lumera
