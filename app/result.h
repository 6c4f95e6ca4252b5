#pragma once
// What a function that can fail gives back: its value, or why it failed, in words for the user.

#include <QString>

#include <utility>
#include <variant>

namespace lumera {

// Why something failed: a Czech phrase that a report can quote.
struct Failure {
    QString reason;
};

template <typename T>
class [[nodiscard]] Result {
public:
    Result(T value) : outcome_(std::move(value)) {}
    Result(Failure failure) : outcome_(std::move(failure)) {}

    bool ok() const { return std::holds_alternative<T>(outcome_); }
    explicit operator bool() const { return ok(); }
    const T& value() const { return std::get<T>(outcome_); }
    const QString& reason() const { return std::get<Failure>(outcome_).reason; }

private:
    std::variant<T, Failure> outcome_;
};

// Success without a value.
struct Done {};
using Outcome = Result<Done>;

}  // namespace lumera
