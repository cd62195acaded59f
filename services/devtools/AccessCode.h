#pragma once
// The developer window's access code as the build keeps it: a salt and the
// SHA-256 of salt + code in lower-case hex, never the digits themselves.
// A code matches only when it is exactly four decimal digits and its hash is
// the kept one. Empty hash: no code matches.

#include <string>
#include <string_view>

namespace Brenk {

class AccessCode {
public:
    AccessCode() = default;
    AccessCode(std::string salt, std::string hashHex) : salt_(std::move(salt)), hash_(std::move(hashHex)) {}
    // The code kept in the project settings.
    static AccessCode FromSettings();
    // The kept form of `code` under `salt` (what a build's settings carry).
    static std::string HashOf(std::string_view salt, std::string_view code);
    static std::string Sha256Hex(std::string_view bytes);

    [[nodiscard]] bool Matches(std::string_view typed) const;
    bool Configured() const { return !hash_.empty(); }

private:
    std::string salt_;
    std::string hash_;
};

}  // namespace Brenk
