#pragma once
// The program's own exception types. Arithmetic faults and text that is not a number are raised
// at the exact operation that fails; every event handler lets them reach the application's
// error report (app/), except the conversion error, which input handlers catch and explain.

#include <QString>

#include <exception>

namespace lumera {

// Root of every error the program raises itself; carries a message ready to be shown.
class Exception : public std::exception {
public:
    explicit Exception(QString message)
        : message_(std::move(message)), utf8_(message_.toUtf8()) {}
    const QString& message() const noexcept { return message_; }
    const char* what() const noexcept override { return utf8_.constData(); }

private:
    QString message_;
    QByteArray utf8_;
};

// A floating-point fault: the base of the three kinds below.
class EMathError : public Exception {
public:
    using Exception::Exception;
};

// An invalid operation: 0/0, the square root of a negative number, a NaN where a number is due.
class EInvalidOp : public EMathError {
public:
    EInvalidOp();
};

// A finite number divided by zero.
class EZeroDivide : public EMathError {
public:
    EZeroDivide();
};

// A result too large for its type: an infinite double, or a value beyond the canvas's integers.
class EOverflow : public EMathError {
public:
    EOverflow();
};

// Text that is not a real number.
class EConvertError : public Exception {
public:
    explicit EConvertError(const QString& text);
};

// The message to show for an error that ended a command: the program's own text for its own
// types, the standard library's otherwise.
QString errorMessage(const std::exception& error);

}  // namespace lumera
