/*
 * Finds a folder's file name limit; pathconf's -1, error or none, becomes 255.
 */
#include "app/filenames.h"

#include <QFile>

#include <unistd.h>

namespace lumera {

long longestFileName(const QString& folder) {
    const long limit = pathconf(QFile::encodeName(folder).constData(), _PC_NAME_MAX);
    return limit > 0 ? limit : 255;
}

}  // namespace lumera
