#pragma once

#include <cassert>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

namespace engine {

// The error half of a Result; a plain text meant for the log.
struct Failure {
    std::string error;
};

// A value, or the reason there is none: what readers of files and untrusted data return at
// loader boundaries instead of throwing or filling an error out-parameter. Reading the value of
// a failure is a bug and asserts.
//
//   Result<Config> ReadConfig(std::string_view text);  // return Failure{"..."} or a Config
//   Result<> Save(...);                                 // return {} or Failure{"..."}
template <class T = void>
class [[nodiscard]] Result {
public:
    template <class U = T>
    requires std::is_convertible_v<U&&, T> Result(U&& value) : value_(std::forward<U>(value)) {}
    Result(Failure failure) : error_(std::move(failure.error)) {}

    bool Ok() const { return value_.has_value(); }
    explicit operator bool() const { return Ok(); }

    const T& Value() const& {
        assert(Ok() && "the value of a failed Result was read");
        return *value_;
    }
    T& Value() & {
        assert(Ok() && "the value of a failed Result was read");
        return *value_;
    }
    T&& Value() && {
        assert(Ok() && "the value of a failed Result was read");
        return std::move(*value_);
    }
    const T& operator*() const& { return Value(); }
    T& operator*() & { return Value(); }
    const T* operator->() const { return &Value(); }
    T* operator->() { return &Value(); }

    // The value, or the fallback for a failure.
    T ValueOr(T fallback) const& { return Ok() ? *value_ : std::move(fallback); }

    // Empty on success.
    const std::string& Error() const { return error_; }

private:
    std::optional<T> value_;
    std::string error_;
};

// Success with nothing to hand back, or the reason of the failure.
template <>
class [[nodiscard]] Result<void> {
public:
    Result() = default;
    Result(Failure failure) : ok_(false), error_(std::move(failure.error)) {}

    bool Ok() const { return ok_; }
    explicit operator bool() const { return Ok(); }
    // Empty on success.
    const std::string& Error() const { return error_; }

private:
    bool ok_ = true;
    std::string error_;
};

}  // namespace engine
