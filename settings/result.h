#pragma once

// What went wrong, as data: the kind and its facts. The library never writes a sentence for the
// user; the window does, in its own words and language.

#include <cstddef>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace varnix {

struct SettingRow;

enum class ErrorKind {
    // A value that a save refuses before it touches the disk; setting names it (or keptLine).
    LineBreak,   // a CR or LF, which would split the value's line
    Unencodable, // character has no byte in Windows-1252
    TooLong,     // length bytes where the line holds limit
    // The file itself; file names it.
    System,     // the system refused: errnum
    ReadOnly,   // an existing file without write permission for its owner (errnum EACCES)
    Folder,     // it is a folder
    NotRegular, // a pipe, device or socket
    TooLarge,   // more than limit bytes
};

struct Error {
    ErrorKind kind = ErrorKind::System;
    std::string file{};                  // as the caller named it
    const SettingRow* setting = nullptr; // the value's row of the setting table
    std::string keptLine{};              // Unencodable without a setting: the kept line, UTF-8
    std::string character{};             // as UTF-8, or the bytes that are no UTF-8
    std::size_t length = 0;
    std::size_t limit = 0;
    int errnum = 0;
};

struct Done {};

// A save refuses every value it cannot write at once: one error per value, in the setting
// table's order. A file error comes alone.
using Errors = std::vector<Error>;

// A value, or the error that stopped it.
template <typename T = Done, typename E = Error> class [[nodiscard]] Result {
public:
    Result(T value) : state_(std::move(value)) {}
    Result(E error) : state_(std::move(error)) {}

    bool ok() const { return state_.index() == 0; }
    explicit operator bool() const { return ok(); }
    // Only when ok().
    T& value() { return std::get<0>(state_); }
    const T& value() const { return std::get<0>(state_); }
    // Only when !ok().
    const E& error() const { return std::get<1>(state_); }

private:
    std::variant<T, E> state_;
};

} // namespace varnix
