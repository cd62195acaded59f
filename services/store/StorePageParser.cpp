/*
 * Pulls app records and ids out of raw store answers by searching for fixed markers, or by parsing
 * JSON for the iOS lookup. ParseAndroidPage moves one position forward through the page and looks
 * for each field after the last one found, so the order of its blocks must follow the order on the
 * page. A missing optional field leaves both the position and the record's earlier value alone.
 * The searches work on views into the caller's bytes, and what is returned in records and ids is
 * copied out of them.
 */
#include "services/store/StorePageParser.h"

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "framework/services/Utils.h"

namespace Brenk::AppStore {
namespace {

constexpr std::size_t npos = std::string_view::npos;

// "Found" in the page readers means found after the first character.
bool Found(std::size_t at) { return at != npos && at > 0; }

// The text from `from` up to the next `end` (or the end of the text).
std::string_view Until(std::string_view text, std::size_t from, std::string_view end) {
    // Starting past the end would make substr throw, so it gives an empty text here.
    if (from >= text.size()) return {};
    const std::size_t stop = text.find(end, from);
    return text.substr(from, stop == npos ? npos : stop - from);
}

// Code points of UTF-8 text, and the byte length of its first `n` code points.
std::size_t CodePoints(std::string_view s) {
    // UTF-8 continuation bytes have the form 10xxxxxx; counting the others counts characters, so a
    // two-byte letter adds one.
    std::size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}
std::size_t BytesOfFirst(std::string_view s, std::size_t n) {
    std::size_t seen = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
            // This is the first byte of the character after the n wanted ones, so cutting here
            // never splits a character. With n = 1, a two-byte letter followed by "a" gives 2.
            if (seen == n) return i;
            ++seen;
        }
    }
    return s.size();
}

}  // namespace

std::string_view StorePageParser::Cut(std::string_view data, std::size_t skipStart, std::size_t skipEnd) {
    // Also keeps the unsigned subtraction below from wrapping around. Ten bytes with margins 3 and
    // 2 leave the five from index 3.
    if (data.size() <= skipStart + skipEnd) return data;
    return data.substr(skipStart, data.size() - skipStart - skipEnd);
}

std::optional<ApplicationInfo> StorePageParser::ParseAndroidPage(std::string_view data,
                                                                 std::optional<ApplicationInfo> info,
                                                                 std::string* dump) {
    // A page of 350000 bytes is searched whole; one of 350001 loses 250000 and leaves 100001 to
    // search.
    const std::string_view text = data.size() > kCutAbove ? Cut(data, kSkipStart, kSkipEnd) : data;
    // A given record is filled in place, so whatever the page does not name keeps its preset
    // value.
    if (!info) info.emplace();

    constexpr std::string_view kIcon = "<img src=\"";
    std::size_t p = text.find(kIcon);
    if (!Found(p)) {
        Engine::Log::Warning("Parse wrong Applciation page");
        if (dump != nullptr) *dump = std::string(text);
        return std::nullopt;
    }
    p += kIcon.size();
    info->artworkUrl100 = std::string(Until(text, p, "\""));

    constexpr std::string_view kName = "itemprop=\"name\">";
    if (std::size_t at = text.find(kName, p); Found(at)) {
        // The marker already ends in '>', so this finds the end of the next tag: in a name wrapped
        // in a span, the text starts after the span's '>'. Without such a tag the position goes to
        // the end, the name is empty and the later fields are not found.
        const std::size_t gt = text.find('>', at + kName.size());
        p = gt == npos ? text.size() : gt + 1;
        info->trackName = Utils::UnencodeHtml(std::string(Until(text, p, "<")));
    }

    constexpr std::string_view kDev = "href=\"/store/apps/dev";
    if (std::size_t at = text.find(kDev, p); Found(at)) {
        p = at + kDev.size();
        // The marker stops inside the path, so it fits longer words starting with "dev" too; the
        // rest up to the quote is added back. The id has no leading slash.
        info->artistId = "store/apps/dev" + std::string(Until(text, p, "\""));
    }

    constexpr std::string_view kShot = "data-screenshot-item-index=";
    constexpr std::string_view kSrcset = "srcset=\"";
    if (std::size_t at = text.find(kShot, p); Found(at)) {
        // The position moves on only when the image address is found too, so a screenshot block
        // without one does not disturb the later searches.
        if (std::size_t src = text.find(kSrcset, at); Found(src)) {
            p = src + kSrcset.size();
            // A srcset entry may carry a size after a space, so "a.png 2x" gives "a.png".
            const std::size_t stop = text.find_first_of(" \"", p);
            info->setImageURL(std::string(text.substr(p, stop == npos ? npos : stop - p)));
        }
    }

    constexpr std::string_view kDescription = "<meta itemprop=\"description\" ";
    constexpr std::string_view kContent = "content=\"";
    if (std::size_t at = text.find(kDescription, p); Found(at)) {
        if (std::size_t content = text.find(kContent, at); content != npos) {
            p = content + kContent.size();
            // Ends at a quote followed by '>', so a quote alone inside the description does not
            // cut it short.
            std::string_view description = Until(text, p, "\">");
            // Counted in characters, not bytes: 100 stay whole, while 101 become the first 95 and
            // three dots.
            if (CodePoints(description) > 100) {
                info->description = std::string(description.substr(0, BytesOfFirst(description, 95))) + "...";
            } else {
                info->description = std::string(description);
            }
        }
    }

    constexpr std::string_view kVersion = ">Current Version<";
    if (std::size_t at = text.find(kVersion, p); Found(at)) {
        if (std::size_t dot = text.find('.', at + kVersion.size()); Found(dot)) {
            info->version = std::string(Until(text, dot - 1, "<"));
        }
    }
    return info;
}

std::optional<ApplicationInfo> StorePageParser::ParseiOSPage(std::string_view data) {
    // Covers the conversion of the record as well as the parsing, so an exception from either is
    // logged and gives none.
    try {
        const nlohmann::json j = nlohmann::json::parse(data);
        auto results = j.find("results");
        if (j.is_object() && results != j.end() && results->is_array() && !results->empty() && (*results)[0].is_object())
            return ApplicationInfo::FromJson((*results)[0].dump());
    } catch (const std::exception& e) {
        Utils::LogException(e, "AppiOSLookup");
        return std::nullopt;
    }
    // Reached when the answer is valid JSON but has no object as its first result.
    Engine::Log::Error("AppiOSLookup is empty");
    return std::nullopt;
}

std::optional<std::string> StorePageParser::ParseAndroidAccountPage(std::string_view data) {
    // Pages up to 210000 bytes are searched whole; longer ones lose both margins.
    const std::string_view text = Cut(data, 190000, 20000);
    constexpr std::string_view kApp = "<a href=\"/store/apps/details?id=";
    const std::size_t at = text.find(kApp);
    if (!Found(at)) return std::nullopt;
    return std::string(Until(text, at + kApp.size(), "\""));
}

std::optional<std::string> StorePageParser::ParseiOSAccountPage(std::string_view data, std::string_view iosStoreHost) {
    const std::string_view text = Cut(data, 15000, 85000);
    const std::string page = std::string(iosStoreHost) + "/us/app/";
    const std::size_t at = text.find(page);
    if (!Found(at)) return std::nullopt;
    constexpr std::string_view kTarget = "&quot;targetId&quot;:&quot;";
    // The id is not taken from the link itself but from the first target id after it. That data is
    // JSON escaped for HTML, which is why its quotes appear as entities here and at the end of the
    // id.
    const std::size_t target = text.find(kTarget, at);
    if (target == npos) return std::nullopt;
    return std::string(Until(text, target + kTarget.size(), "&quot;"));
}

}  // namespace Brenk::AppStore
