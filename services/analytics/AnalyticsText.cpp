/*
 * Measures and cuts UTF-8 text by counting the bytes that begin a character. Prefix and Trim
 * return views into the caller's text, which must outlive them.
 */
#include "services/analytics/AnalyticsText.h"

namespace Brenk {
namespace {

// UTF-8 continuation bytes have 10 as their top two bits.
bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0u) == 0x80u; }
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

}  // namespace

std::size_t AnalyticsText::Length(std::string_view text) {
    std::size_t n = 0;
    for (char c : text) n += IsContinuation(c) ? 0 : 1;
    return n;
}

std::string_view AnalyticsText::Prefix(std::string_view text, std::size_t count) {
    std::size_t seen = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (IsContinuation(text[i])) continue;
        // Cuts where the next character begins, so the last one kept is whole: "aéb" cut to 2
        // gives "aé", three bytes.
        if (seen == count) return text.substr(0, i);
        ++seen;
    }
    return text;
}

std::string_view AnalyticsText::Trim(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    return text;
}

}  // namespace Brenk
