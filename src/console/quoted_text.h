#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace arenatown {

// Outside input (an environment variable, an option, a file name, a line of
// a journal or a link) as a message may quote it: between `quote`s, at most
// `maxBytes` of it, every byte that is not printable ASCII shown as \xHH and
// a backslash or quote inside as \\ or \" (\'), so that nothing it holds
// reaches the terminal raw. A cut value ends in "...". Every message that
// shows such bytes quotes them here.
inline constexpr std::size_t kQuotedBytes = 40;
// A file name is quoted whole up to this length.
inline constexpr std::size_t kQuotedPathBytes = 200;
std::string QuotedText(std::string_view text, std::size_t maxBytes = kQuotedBytes, char quote = '"');

// The same between single quotes, as the command line's messages quote.
inline std::string QuotedArgument(std::string_view text, std::size_t maxBytes = kQuotedBytes) {
    return QuotedText(text, maxBytes, '\'');
}

// A file name as messages show it.
inline std::string QuotedPath(std::string_view path) { return QuotedText(path, kQuotedPathBytes); }

}  // namespace arenatown
