// Menu "Nástroje": the aberration plot, saving and copying the canvas picture, and the object
// entry panel shown or hidden.

#include "app/mainwindow.h"

#include "app/aberrationplot.h"

#include <QAction>
#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPushButton>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTabWidget>

#include <algorithm>

namespace lumera {

namespace {

using namespace Qt::StringLiterals;

// The folder the save dialog opens in: the user's Pictures folder where it exists, otherwise
// the home folder.
QString pictureFolder() {
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (!pictures.isEmpty() && QFileInfo(pictures).isDir()) return pictures;
    return QDir::homePath();
}

// Writes `image` to `path` as PNG through a temporary file that replaces the file only once it
// is complete, so a failure leaves an existing file as it was. Returns why it failed, in Czech
// (with the system's own words where it gives them), or an empty text on success.
QString writePng(const QImage& image, const QString& path) {
    const QFileInfo target(path);
    const QFileInfo folder(target.absolutePath());
    const QString folderName = QDir::toNativeSeparators(folder.filePath());
    if (!folder.exists()) return u"složka %1 neexistuje"_s.arg(folderName);
    if (!folder.isDir()) return u"%1 není složka"_s.arg(folderName);
    if (target.isDir()) return u"pod tímto jménem je složka"_s;
    if (!folder.isWritable()) return u"do složky nelze zapisovat"_s;

    // Encoded in memory first, so that a failing write is the file's alone and is told apart
    // from a picture that cannot be encoded.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG")) return u"obrázek nelze převést do PNG"_s;

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return u"soubor nelze otevřít pro zápis (%1)"_s.arg(file.errorString());
    const qint64 written = file.write(png);
    if (written != png.size()) {
        // A write cut short (the disk filled up) is no error of the file's, just short.
        const QString why =
            file.error() != QFileDevice::NoError
                ? file.errorString()
                : u"zapsáno jen %1 z %2 bajtů"_s.arg(std::max<qint64>(written, 0)).arg(png.size());
        file.cancelWriting();
        return u"zápis se nezdařil (%1)"_s.arg(why);
    }
    if (!file.commit()) return u"zápis se nezdařil (%1)"_s.arg(file.errorString());
    return {};
}

}  // namespace

void MainWindow::onAberrationPlot() {
    const bool first = !plot_;
    if (first) {
        plot_ = new AberrationPlot(this);
        bind(plot_, &AberrationPlot::saveRequested, &MainWindow::onSavePlot);
    }
    plot_->present(curve_, sweepParaxialFocusMm(scene_.n1, scene_.n2));
    if (first) {
        QRect frame = plot_->frameGeometry();
        frame.moveCenter(frameGeometry().center());
        plot_->move(frame.topLeft());
    }
    plot_->show();
    plot_->raise();
    plot_->activateWindow();
}

void MainWindow::refreshPlot() {
    if (plot_ && plot_->isVisible())
        plot_->present(curve_, sweepParaxialFocusMm(scene_.n1, scene_.n2));
}

// The canvas as it is now, every pixel of it: a running sweep goes on, also while the dialog is
// open, and the file gets the picture of the moment the command was given (the copy shares the
// canvas's pixels until the canvas next draws).
void MainWindow::onSaveImage() {
    saveImage(canvas_.image(), u"Uložit obrázek"_s, u"lumera.png"_s);
}

void MainWindow::onSavePlot() {
    if (plot_) saveImage(plot_->image(), u"Uložit graf"_s, u"lumera-graf.png"_s);
}

void MainWindow::saveImage(QImage image, const QString& caption, const QString& fileName) {
    const std::optional<QString> chosen = services_.saveFileBox(
        caption, QDir(pictureFolder()).filePath(fileName), u"Obrázky PNG (*.png)"_s);
    if (!chosen) return;
    const QString shown = QDir::toNativeSeparators(*chosen);
    const QString failure = writePng(image, *chosen);
    if (failure.isEmpty()) {
        showReport(Report::info(u"Obrázek uložen"_s, shown));
    } else {
        showReport(Report::error(u"Soubor %1 nelze uložit: %2."_s.arg(shown, failure)));
    }
}

void MainWindow::onCopyImage() {
    QGuiApplication::clipboard()->setImage(canvas_.image());
    showReport(Report::info(u"Obrázek zkopírován"_s, u"Obrázek plátna je ve schránce."_s));
}

// The item's check mark says whether the panel is shown and usable. The two "zadat kurzorem"
// buttons are left as they are either way: their own disabled state is what arms their picks,
// so enabling them here would drop a pick the user (or the window's start) armed, and
// disabling them would arm one. A pick keeps its state across the item: armed, it stays armed
// (its button disabled, a press on the canvas completes it); idle, it stays idle. Hidden, the
// panel's disabled state keeps an idle pick's button unusable.
void MainWindow::onEntryPanel() {
    const bool shown = entryPanelAction_->isChecked();
    for (int i = 0; i < entryPanel_->count(); ++i) {
        for (QWidget* control :
             entryPanel_->widget(i)->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (control == pointPickButton_ || control == centrePickButton_) continue;
            control->setEnabled(shown);
        }
    }
    entryPanel_->setEnabled(shown);
    entryPanel_->setVisible(shown);
}

}  // namespace lumera
