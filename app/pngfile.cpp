#include "app/pngfile.h"

#include "app/filenames.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include <algorithm>
#include <cerrno>
#include <cmath>

namespace lumera {

namespace {

struct Texts {
    Q_DECLARE_TR_FUNCTIONS(lumera::PngFile)
};

// QSaveFile writes next to the file under its name and ".XXXXXX", so a name longer than the
// folder's limit less those 7 bytes fails at the start of the save.
constexpr long kTemporarySuffix = 7;

// The common causes, known by the system's message for them (the file keeps only that text).
struct Cause {
    int code;
    const char* text;
};

const Cause kCauses[] = {
    {ENOSPC, QT_TRANSLATE_NOOP("lumera::PngFile", "na disku není volné místo")},
    {EDQUOT, QT_TRANSLATE_NOOP("lumera::PngFile", "je vyčerpána kvóta disku")},
    {EFBIG,
     QT_TRANSLATE_NOOP("lumera::PngFile", "soubor by byl větší, než systém programu dovoluje")},
    {EACCES, QT_TRANSLATE_NOOP("lumera::PngFile", "chybí oprávnění k zápisu")},
    {EPERM, QT_TRANSLATE_NOOP("lumera::PngFile", "operace není dovolena")},
    {EROFS, QT_TRANSLATE_NOOP("lumera::PngFile", "disk je jen pro čtení")},
    {ENAMETOOLONG, QT_TRANSLATE_NOOP("lumera::PngFile", "jméno souboru je příliš dlouhé")},
    {EIO, QT_TRANSLATE_NOOP("lumera::PngFile", "chyba zařízení při čtení nebo zápisu")},
    {EMFILE, QT_TRANSLATE_NOOP("lumera::PngFile", "program má otevřeno příliš mnoho souborů")},
    {ENOENT, QT_TRANSLATE_NOOP("lumera::PngFile", "složka nebo soubor neexistuje")},
};

// Why the file failed, in Czech: the cause where the system names a common one, otherwise the
// kind of failure with the system's own words after it.
QString failureOf(const QFileDevice& file) {
    const QString system = file.errorString();
    for (const Cause& cause : kCauses)
        if (system == qt_error_string(cause.code)) return Texts::tr(cause.text);
    QString kind;
    switch (file.error()) {
        case QFileDevice::OpenError:
            kind = Texts::tr("soubor nelze vytvořit");
            break;
        case QFileDevice::WriteError:
            kind = Texts::tr("data nelze zapsat");
            break;
        case QFileDevice::ResourceError:
            kind = Texts::tr("nedostatek místa nebo systémových prostředků");
            break;
        case QFileDevice::RenameError:
            kind = Texts::tr("hotový soubor nelze přejmenovat na zvolené jméno");
            break;
        case QFileDevice::PermissionsError:
            kind = Texts::tr("chybí oprávnění");
            break;
        default:
            kind = Texts::tr("neznámá chyba");
            break;
    }
    return system.isEmpty() ? kind : kind + QStringLiteral(": ") + system;
}

}  // namespace

QString pictureFolder() {
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (!pictures.isEmpty() && QFileInfo(pictures).isDir()) return pictures;
    if (QFileInfo(QDir::homePath()).isDir()) return QDir::homePath();
    return QDir::currentPath();
}

QImage boundedPicture(const QImage& image, int longestSide) {
    if (image.width() <= longestSide && image.height() <= longestSide) return image;
    // Each side rounded to the nearest pixel (QSize::scaled truncates the side it computes,
    // which can leave the shorter side a pixel too long).
    const double factor = double(longestSide) / std::max(image.width(), image.height());
    const QSize bounded(std::max(1, int(std::lround(image.width() * factor))),
                        std::max(1, int(std::lround(image.height() * factor))));
    return image.scaled(bounded, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

Outcome writePng(const QImage& image, const QString& path) {
    // Encoded in memory first, so that a failing write is the file's alone and is told apart
    // from a picture that cannot be encoded.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG")) return Failure{Texts::tr("obrázek nelze převést do PNG")};
    return writeFileSafely(png, path);
}

Outcome writeFileSafely(const QByteArray& bytes, const QString& path) {
    const QFileInfo target(path);
    const QFileInfo folder(target.absolutePath());
    const QString folderName = QDir::toNativeSeparators(folder.filePath());
    if (!folder.exists()) return Failure{Texts::tr("složka %1 neexistuje").arg(folderName)};
    if (!folder.isDir()) return Failure{Texts::tr("%1 není složka").arg(folderName)};
    if (target.isDir()) return Failure{Texts::tr("pod tímto jménem je složka")};
    if (!folder.isWritable()) return Failure{Texts::tr("do složky nelze zapisovat")};
    const long nameBytes = long(QFile::encodeName(target.fileName()).size());
    const long longest = longestFileName(folder.filePath()) - kTemporarySuffix;
    if (nameBytes > longest)
        return Failure{
            Texts::tr("jméno souboru má %1 bajtů, smí mít nejvýš %2").arg(nameBytes).arg(longest)};

    // Unbuffered, so that each write below reaches the system and its failure is the write's.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return Failure{Texts::tr("soubor nelze otevřít pro zápis (%1)").arg(failureOf(file))};
    // A write cut short (a full disk, a file size limit) is no error yet: the next one for the
    // rest tells why.
    qint64 written = 0;
    while (written < bytes.size()) {
        const qint64 n = file.write(bytes.constData() + written, bytes.size() - written);
        if (n <= 0) break;
        written += n;
    }
    if (written != bytes.size()) {
        const QString shortBy =
            Texts::tr("zapsáno jen %1 z %2 bajtů").arg(written).arg(bytes.size());
        QString why = shortBy;
        if (file.error() != QFileDevice::NoError)
            why = written > 0 ? shortBy + QStringLiteral(": ") + failureOf(file) : failureOf(file);
        file.cancelWriting();
        return Failure{Texts::tr("zápis se nezdařil (%1)").arg(why)};
    }
    if (!file.commit()) return Failure{Texts::tr("zápis se nezdařil (%1)").arg(failureOf(file))};
    return Done{};
}

QString SavedPicture::failure() const {
    return Texts::tr("Soubor %1 nelze uložit: %2.").arg(shownPath, outcome.reason());
}

std::optional<SavedPicture> savePictureAs(const Services& services, const QImage& image,
                                          const QString& caption, const QString& fileName) {
    const QImage picture = image;  // kept as it is now, whatever is drawn while the dialog is open
    const std::optional<QString> chosen =
        services.saveFileBox(caption, QDir(pictureFolder()).filePath(fileName),
                             Texts::tr("Obrázky PNG (*.png)"));
    if (!chosen) return std::nullopt;
    return SavedPicture{QDir::toNativeSeparators(*chosen), writePng(picture, *chosen)};
}

}  // namespace lumera
