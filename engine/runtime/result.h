#pragma once

#include <optional>
#include <string>
#include <utility>

namespace engine {

// The error half of a Result; a plain text meant for the log.
struct Failure {
    std::string error;
};

// A value, or the reason there is none. Readers of untrusted data return it instead of throwing.
template <class T>
class Result {
public:
    Result(T value) : value_(std::move(value)) {}
    Result(Failure failure) : error_(std::move(failure.error)) {}

    bool Ok() const { return value_.has_value(); }
    explicit operator bool() const { return Ok(); }

    const T& Value() const& { return *value_; }
    T& Value() & { return *value_; }
    T&& Value() && { return std::move(*value_); }
    const std::string& Error() const { return error_; }

private:
    std::optional<T> value_;
    std::string error_;
};

}  // namespace engine
