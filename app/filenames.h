#pragma once
// What the file system takes as a file's name, for the save dialog and for the save itself.

#include <QString>

namespace lumera {

// The longest file name that `folder` takes, in bytes of the file system's encoding (its
// NAME_MAX; 255 where the system does not tell).
long longestFileName(const QString& folder);

}  // namespace lumera
