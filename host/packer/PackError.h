// The packer's one error: a broken build, with a message that names the culprit.
#pragma once

#include <stdexcept>
#include <string>

namespace packer {

struct PackError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

}  // namespace packer
