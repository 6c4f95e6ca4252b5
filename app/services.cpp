#include "app/services.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>

namespace lumera {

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
        if (!ok) return std::nullopt;
        return answer;
    };
    s.saveFileBox = [](const QString& caption, const QString& path,
                       const QString& filter) -> std::optional<QString> {
        // Given a file's path, the dialog opens in its folder with the name filled in.
        QFileDialog dialog(QApplication::activeWindow(), caption, path, filter);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(QStringLiteral("png"));
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return std::nullopt;
        return dialog.selectedFiles().constFirst();
    };
    return s;
}

}  // namespace lumera
