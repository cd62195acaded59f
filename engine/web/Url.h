#pragma once
// Building addresses from text: escaping a query value and composing a
// mail-to link whose subject and body survive any character.

#include <string>
#include <string_view>

namespace Engine {

class Url {
public:
    // Percent-encodes every byte except A-Z a-z 0-9 - _ . ~ (a blank becomes %20, never "+").
    static std::string Escape(std::string_view text);
    // "mailto:<address>?subject=<escaped>&body=<escaped>"; empty parts are left out.
    static std::string MailTo(std::string_view address, std::string_view subject, std::string_view body);
    // The scheme in lower case ("https", "mailto"), or empty when the text has none.
    static std::string Scheme(std::string_view url);
};

}  // namespace Engine
