#pragma once
// A quick reader for the JSON that scene files are made of: strings (UTF-8 and escapes), numbers, objects
// with distinct keys. It builds exactly the document the JSON library's own parser builds, in about half
// the time (the library's parser keeps a copy of every token and line counts for its messages). Anything
// it is unsure of (bad UTF-8 or escapes, control characters, repeated keys, deep nesting, bad syntax) it
// leaves to the library: it then returns nothing, and the library parses the text and reports any error
// as usual. Internal to the loader.

#include <optional>
#include <string_view>

#include "platform/scene/FieldCodecs.h"

namespace ef {

std::optional<Json> readPlainJson(std::string_view text);

}  // namespace ef
