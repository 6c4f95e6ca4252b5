#pragma once
// A report to the user: what the status line shows, typed by its severity. The red bar and the
// tone follow the severity alone, never the words.

#include <QCoreApplication>
#include <QString>

namespace lumera {

struct Report {
    enum class Severity {
        Info,   // a confirmation or a reading: "Přidání bodu", the angles, "info"
        Hint,   // advice on what to do next: "Rada"
        Error,  // a mistake the user can mend: "Chyba!", with the tone and the red bar
    };

    Severity severity = Severity::Info;
    QString title;    // status panel 0
    QString message;  // status panel 1

    static Report info(QString title, QString message) {
        return {Severity::Info, std::move(title), std::move(message)};
    }
    // Titled "Rada".
    static Report hint(QString message) {
        return {Severity::Hint, QCoreApplication::translate("lumera::Report", "Rada"),
                std::move(message)};
    }
    // Titled "Chyba!".
    static Report error(QString message) {
        return {Severity::Error, QCoreApplication::translate("lumera::Report", "Chyba!"),
                std::move(message)};
    }
    bool isError() const { return severity == Severity::Error; }
};

// Where reports go: the window's status line, or a test's recorder.
class Reporter {
public:
    virtual ~Reporter() = default;
    // Shows `report`: its title in status panel 0, its message in panel 1 (the classic
    // ShowStatus).
    virtual void showReport(const Report& report) = 0;
};

}  // namespace lumera
