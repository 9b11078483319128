#pragma once
// Text from files and command lines quoted in messages: control characters (a newline in a key, an escape
// sequence in a name) and bytes that are not UTF-8 are written as \n, \r, \t or \xHH, so that one message
// is always one line of valid UTF-8 and never drives the terminal. Everything else is kept as it is.

#include <string>
#include <string_view>

namespace ef {

std::string printableText(std::string_view text);

}  // namespace ef
