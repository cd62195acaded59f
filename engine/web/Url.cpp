/*
 * Builds and inspects address text byte by byte, without checking that an address as a whole is
 * well formed. MailTo relies on Escape for its parts.
 */
#include "engine/web/Url.h"

#include <cctype>

namespace Engine {

std::string Url::Escape(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3);
    for (const char ch : text) {
        // Unsigned, because isalnum and the shift below need a value from 0 to 255. The byte 0xC3
        // gives 12 and 3, written as "%C3".
        const auto c = static_cast<unsigned char>(ch);
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out.push_back(ch);
        } else {
            out.push_back('%');
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 15]);
        }
    }
    return out;
}

std::string Url::MailTo(std::string_view address, std::string_view subject, std::string_view body) {
    // The address is escaped too except '@', so a crafted one cannot add query fields.
    std::string out = "mailto:";
    for (const char ch : address) out += ch == '@' ? std::string("@") : Escape(std::string_view(&ch, 1));
    // The first field present takes '?' and a later one '&', so a body without a subject still
    // starts with '?'.
    char separator = '?';
    if (!subject.empty()) {
        out += separator;
        out += "subject=" + Escape(subject);
        separator = '&';
    }
    if (!body.empty()) {
        out += separator;
        out += "body=" + Escape(body);
    }
    return out;
}

std::string Url::Scheme(std::string_view url) {
    const std::size_t colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0) return {};
    std::string scheme;
    for (std::size_t i = 0; i < colon; ++i) {
        const auto c = static_cast<unsigned char>(url[i]);
        const bool ok = std::isalpha(c) || (i > 0 && (std::isdigit(c) || c == '+' || c == '-' || c == '.'));
        if (!ok) return {};
        scheme.push_back(static_cast<char>(std::tolower(c)));
    }
    return scheme;
}

}  // namespace Engine
