#pragma once
// A save that could not be written; the stored text is left as it was.

#include <stdexcept>

namespace QuenbyKids::Molari::Saving {

class SaveError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace QuenbyKids::Molari::Saving
