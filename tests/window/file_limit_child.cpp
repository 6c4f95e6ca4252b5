// A save under a file size limit, in a process of its own, for the limit binds the whole
// process: the program's application object, the window with a parallel beam, the limit set to
// the bytes given, and the canvas saved to the path given through "Uložit obrázek…". Prints the
// status line after that save, then after a second save with the limit lifted, then the number
// of points in the scene, one line each ("title | message"), and exits 0 if it got that far.
//
// Usage: lumera_file_limit_child <path> <limit in bytes>

#include "app/application.h"
#include "app/mainwindow.h"
#include "app/scenemodel.h"
#include "app/statusline.h"

#include <QAction>
#include <QPushButton>
#include <QTest>

#include <sys/resource.h>

#include <cstdio>

namespace {

class SilentTone : public lumera::Tone {
public:
    void beep(int, int) override {}
};

void printStatus(const lumera::MainWindow& window) {
    const auto* line = window.findChild<lumera::StatusLine*>(QStringLiteral("StatusBar1"));
    std::printf("%s | %s\n", qUtf8Printable(line->panelText(0)),
                qUtf8Printable(line->panelText(1)));
}

}  // namespace

int main(int argc, char** argv) {
    lumera::Application app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) return 2;
    const QString path = args[1];
    const rlim_t limit = args[2].toULongLong();

    lumera::Services services;
    services.tone = std::make_unique<SilentTone>();
    services.errorBox = [](const QString& message) {
        std::printf("error box: %s\n", qUtf8Printable(message));
    };
    services.inputBox = [](const QString&, const QString&, const QString& text) {
        return std::optional<QString>(text);
    };
    services.saveFileBox = [path](const QString&, const QString&, const QString&) {
        return std::optional<QString>(path);
    };
    lumera::MainWindow window(std::move(services));
    window.show();
    QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("Button5")), Qt::LeftButton);
    QCoreApplication::processEvents();
    auto* save = window.findChild<QAction*>(QStringLiteral("saveImageAction"));

    rlimit saved{};
    if (getrlimit(RLIMIT_FSIZE, &saved) != 0) return 3;
    rlimit small = saved;
    small.rlim_cur = limit;
    if (setrlimit(RLIMIT_FSIZE, &small) != 0) return 3;
    save->trigger();
    printStatus(window);

    if (setrlimit(RLIMIT_FSIZE, &saved) != 0) return 3;
    save->trigger();
    printStatus(window);

    const auto* model = window.findChild<lumera::SceneModel*>(QStringLiteral("sceneModel"));
    std::printf("%zu\n", model->scene().points.size());
    std::fflush(stdout);
    return 0;
}
