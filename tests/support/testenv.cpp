#include "support/testenv.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QtGlobal>

namespace lumera::test {

void useTestEnvironment() {
    const QByteArray home = LUMERA_TEST_HOME;
    const QByteArray runtime = home + "/runtime";
    QDir().mkpath(QString::fromLocal8Bit(runtime));
    QFile::setPermissions(QString::fromLocal8Bit(runtime),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("HOME", home);
    qputenv("XDG_RUNTIME_DIR", runtime);
    qputenv("LC_ALL", "C.UTF-8");
}

}  // namespace lumera::test

// The sanitizers read their options before main runs, from these hooks (the environment's
// ASAN_OPTIONS, LSAN_OPTIONS and UBSAN_OPTIONS still add to them). The leak checker suppresses
// only the library leaks listed and explained in tests/lsan.supp.
extern "C" {
const char* __asan_default_options() { return "detect_leaks=1:halt_on_error=1"; }
const char* __lsan_default_options() {
    return "suppressions=" LUMERA_LSAN_SUPPRESSIONS ":print_suppressions=0";
}
const char* __ubsan_default_options() { return "print_stacktrace=1:halt_on_error=1"; }
}
