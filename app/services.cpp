#include "services.h"

#include <QApplication>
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
    return s;
}

}  // namespace lumera
