/*
 * Builds the real dialogs and the tone behind the window's services. Each dialog is a modal call
 * that returns its answer, with cancelling turned into an empty optional or Unsaved::Cancel. The
 * parent is looked up at the time of each call, so a dialog belongs to whichever window is active
 * then. Saving goes through askSaveFile() and its own dialog class, while opening uses Qt's
 * ready-made function.
 */
#include "app/services.h"

#include "app/filenames.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>

namespace lumera {

namespace {

// Qt's save dialog, except that a file name longer than the file system takes is accepted like
// any other: Qt's own dialog refuses it without a word and stays open, while the save then
// reports it, with the limit.
class SaveDialog : public QFileDialog {
  public:
    using QFileDialog::QFileDialog;

    void accept() override {
        const QStringList files = selectedFiles();
        if (files.size() == 1) {
            const QFileInfo file(files.constFirst());
            // Folders and existing files keep Qt's handling, which enters the folder or asks about
            // overwriting. The length is that of the encoded name, in bytes, so an accented letter
            // may count as more than one.
            if (!file.isDir() && !file.exists() &&
                QFile::encodeName(file.fileName()).size() > longestFileName(file.absolutePath())) {
                // Goes past QFileDialog::accept() and its checks straight to closing the dialog as
                // accepted.
                QDialog::accept();
                return;
            }
        }
        QFileDialog::accept();
    }
};

}  // namespace

std::optional<QString> askSaveFile(QWidget* parent, const QString& caption, const QString& path,
                                   const QString& filter) {
    // Given a file's path, the dialog opens in its folder with the name filled in.
    SaveDialog dialog(parent, caption, path, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    const qsizetype star = filter.indexOf(QStringLiteral("*."));
    // The search starts at the star, so spaces in the description before it do not count. In "PNG
    // (*.png)" star is 5 and end is 10, and mid(7, 3) gives "png". With several patterns the first
    // one ends at the space. A filter without "*." falls back to png.
    const qsizetype end = filter.indexOf(QRegularExpression(QStringLiteral("[ );]")), star);
    dialog.setDefaultSuffix(star < 0 ? QStringLiteral("png") : filter.mid(star + 2, end - star - 2));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

Services defaultServices() {
    Services s;
    s.tone = makeAudioTone();
    s.errorBox = [](const QString& message) {
        QMessageBox::critical(QApplication::activeWindow(), QStringLiteral("Lumera"), message);
    };
    s.inputBox = [](const QString& caption, const QString& prompt,
                    const QString& text) -> std::optional<QString> {
        bool ok = false;
        const QString answer = QInputDialog::getText(QApplication::activeWindow(), caption, prompt,
                                                     QLineEdit::Normal, text, &ok);
        // The flag tells Cancel from OK on an empty field: the latter returns an empty string, not
        // an empty optional.
        if (!ok) return std::nullopt;
        return answer;
    };
    s.saveFileBox = [](const QString& caption, const QString& path, const QString& filter) {
        return askSaveFile(QApplication::activeWindow(), caption, path, filter);
    };
    s.openFileBox = [](const QString& caption, const QString& folder,
                       const QString& filter) -> std::optional<QString> {
        const QString path =
            QFileDialog::getOpenFileName(QApplication::activeWindow(), caption, folder, filter);
        // Qt gives an empty path when the dialog is cancelled.
        if (path.isEmpty()) return std::nullopt;
        return path;
    };
    s.askUnsaved = [](const QString& title, const QString& question) {
        QMessageBox box(QMessageBox::Question, title, question,
                        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel,
                        QApplication::activeWindow());
        // Enter on the untouched box saves, the choice that loses nothing.
        box.setDefaultButton(QMessageBox::Save);
        switch (box.exec()) {
            case QMessageBox::Save:
                return Services::Unsaved::Save;
            case QMessageBox::Discard:
                return Services::Unsaved::Discard;
            // Escape and closing the box also end here, so dismissing the question does not
            // discard the work.
            default:
                return Services::Unsaved::Cancel;
        }
    };
    return s;
}

}  // namespace lumera
