// options: lookup of name=value options among the process arguments.
//
// The first argument is the program's own path and is never an option. An argument is
// the option `name` when its text before the first "=" is exactly the name; the value
// is everything after that first "=" (possibly empty, possibly holding more "=").
// Arguments without "=" are not options. The first argument naming the option decides.
#pragma once

#include <optional>     // absent options
#include <span>         // the arguments
#include <string>       // arguments and values
#include <string_view>  // the option name

namespace quillfen {

// The value of option name in args (args[0] being the program's path), or nothing.
std::optional<std::string> find_option(std::span<const std::string> args, std::string_view name);

}  // namespace quillfen
