/*
 * Fills C++ fields from a JSON object, driven by the type's describe function. For each field
 * described, Visit looks up the key and Read picks a conversion by the slot's kind, calling itself
 * for list elements and making a nested reader for structs. A mismatch throws ContentError through
 * Fail, which names the file, object and dotted field path. Assets are loaded on the spot, while
 * object and component references are only queued in the context for the caller to resolve.
 * CheckAllUsed belongs after the describe call, since it reports the keys that no Visit asked for.
 */
#include "engine/content/JsonFieldReader.h"

#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "engine/content/ContentError.h"

namespace Engine {
namespace {

using Json = nlohmann::json;

// Refuses non-finite values and those beyond the float range, such as 1e39, before the cast; out
// is then left as it was.
bool Number(const Json& v, float& out) {
    if (!v.is_number()) return false;
    const double d = v.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return false;
    out = static_cast<float>(d);
    return true;
}

// Writes only as many floats as the array has, so what the caller put in the rest of out serves as
// the default. On failure out may be partly written, so callers pass a local buffer and copy it on
// success.
bool Floats(const Json& v, float* out, std::size_t minCount, std::size_t maxCount) {
    if (!v.is_array() || v.size() < minCount || v.size() > maxCount) return false;
    for (std::size_t i = 0; i < v.size(); ++i)
        if (!Number(v[i], out[i])) return false;
    return true;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

const char* KindName(const Json& v) { return v.type_name(); }

// Carries what the list callback needs, since a lambda without captures gets its data through one
// void pointer.
struct ElementContext {
    const JsonFieldReader* reader;
    const Json* array;
    std::string field;
    std::size_t index;
};

}  // namespace

// fields and context are kept by reference and must outlive the reader. prefix is the path of the
// enclosing field, empty at the top level.
JsonFieldReader::JsonFieldReader(const Json& fields, const FieldReaderContext& context, std::string prefix)
    : fields_(fields), context_(context), prefix_(std::move(prefix)) {
    if (!fields_.is_object()) Fail(prefix_.empty() ? "fields" : prefix_, "expected an object of fields");
}

// An absent key leaves the field at the value it had. The name is stored as a view, so its text
// must last until CheckAllUsed.
void JsonFieldReader::Visit(std::string_view name, const FieldSlot& slot) {
    const auto it = fields_.find(name);
    if (it == fields_.end()) return;
    ++used_;
    seen_.push_back(name);
    Read(slot, *it, prefix_.empty() ? std::string(name) : prefix_ + "." + std::string(name));
}

void JsonFieldReader::CheckAllUsed() const {
    // Keys are unique in a JSON object, so equal counts mean that none is left over, as long as
    // each field is described once.
    if (used_ == fields_.size()) return;
    for (const auto& [key, value] : fields_.items()) {
        bool known = false;
        for (const auto name : seen_) known = known || name == key;
        if (!known) Fail(prefix_.empty() ? key : prefix_ + "." + key, "no such field");
    }
}

std::string JsonFieldReader::Where(const std::string& field) const {
    if (context_.objectPath.empty())
        return fmt::format("{}: {}.{}", context_.file, context_.owner, field);
    return fmt::format("{}: object '{}': {}.{}", context_.file, context_.objectPath, context_.owner, field);
}

void JsonFieldReader::Fail(const std::string& field, const std::string& what) const {
    throw ContentError(fmt::format("{}: {}", Where(field), what));
}

void JsonFieldReader::Read(const FieldSlot& slot, const Json& value, const std::string& field) const {
    std::visit(
        [&](auto&& s) {
            using S = std::decay_t<decltype(s)>;
            if constexpr (std::is_same_v<S, int*>) {
                if (!value.is_number_integer()) Fail(field, fmt::format("expected an integer, got {}", KindName(value)));
                // Tested apart from signed values because a large unsigned one would turn negative
                // as int64: 18446744073709551615 would read as -1 and pass the range check.
                if (value.is_number_unsigned()) {
                    const auto u = value.get<std::uint64_t>();
                    if (u > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) Fail(field, "integer out of range");
                    *s = static_cast<int>(u);
                } else {
                    const auto i = value.get<std::int64_t>();
                    if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max())
                        Fail(field, "integer out of range");
                    *s = static_cast<int>(i);
                }
            } else if constexpr (std::is_same_v<S, float*>) {
                if (!Number(value, *s))
                    Fail(field, value.is_number() ? std::string("number out of range")
                                                  : fmt::format("expected a number, got {}", KindName(value)));
            } else if constexpr (std::is_same_v<S, double*>) {
                if (!value.is_number()) Fail(field, fmt::format("expected a number, got {}", KindName(value)));
                *s = value.get<double>();
            } else if constexpr (std::is_same_v<S, bool*>) {
                if (!value.is_boolean()) Fail(field, fmt::format("expected true or false, got {}", KindName(value)));
                *s = value.get<bool>();
            } else if constexpr (std::is_same_v<S, std::string*>) {
                if (!value.is_string()) Fail(field, fmt::format("expected a text, got {}", KindName(value)));
                *s = value.get<std::string>();
            } else if constexpr (std::is_same_v<S, Color*>) {
                if (!ParseColor(value, *s)) Fail(field, "expected a colour: [r, g, b], [r, g, b, a] or \"#rrggbb(aa)\"");
            } else if constexpr (std::is_same_v<S, Vec2*>) {
                if (!ParseVec2(value, *s)) Fail(field, "expected a vector [x, y]");
            } else if constexpr (std::is_same_v<S, Vec3*>) {
                if (!ParseVec3(value, *s)) Fail(field, "expected a vector [x, y] or [x, y, z]");
            } else if constexpr (std::is_same_v<S, Rect*>) {
                if (!ParseRect(value, *s)) Fail(field, "expected a rect [x, y, width, height]");
            } else if constexpr (std::is_same_v<S, EnumSlot>) {
                if (!value.is_string()) Fail(field, fmt::format("expected a name, got {}", KindName(value)));
                const auto& name = value.get_ref<const std::string&>();
                // Names match exactly, case included; set gets the position in the name list, not
                // the enum's value.
                for (std::size_t i = 0; i < s.count; ++i) {
                    if (s.nameAt(i) == name) {
                        s.set(s.target, i);
                        return;
                    }
                }
                std::string known;
                for (std::size_t i = 0; i < s.count; ++i) known += (i ? ", " : "") + std::string(s.nameAt(i));
                Fail(field, fmt::format("unknown name '{}' (one of: {})", name, known));
            } else if constexpr (std::is_same_v<S, ListSlot>) {
                if (!value.is_array()) Fail(field, fmt::format("expected a list, got {}", KindName(value)));
                // The list gets its full size before any element is read, because a reference slot
                // queued for an element must still point at it when it is resolved.
                s.resize(s.target, value.size());
                for (std::size_t i = 0; i < value.size(); ++i) {
                    ElementContext ec{this, &value, field, i};
                    s.element(s.target, i, &ec, [](void* c, const FieldSlot& element) {
                        auto& e = *static_cast<ElementContext*>(c);
                        e.reader->Read(element, (*e.array)[e.index], fmt::format("{}[{}]", e.field, e.index));
                    });
                }
            } else if constexpr (std::is_same_v<S, StructSlot>) {
                if (!value.is_object()) Fail(field, fmt::format("expected an object, got {}", KindName(value)));
                // The nested reader counts its own keys, so it must run its own CheckAllUsed; the
                // outer one sees just the struct's key. With field "stats", a key "hp" is reported
                // as "stats.hp".
                JsonFieldReader nested(value, context_, field);
                s.describe(s.target, nested);
                nested.CheckAllUsed();
            } else if constexpr (std::is_same_v<S, ObjectRefSlot> || std::is_same_v<S, ComponentRefSlot>) {
                if (value.is_null()) return;  // an empty reference
                if (context_.references == nullptr) Fail(field, "object references are not allowed here");
                // The location text is built now, since the context it comes from may be gone when
                // the reference is resolved.
                PendingReference ref{slot, {}, {}, Where(field)};
                if (value.is_string()) {
                    ref.path = value.get<std::string>();
                } else if (value.is_object() && value.contains("path") && value["path"].is_string()) {
                    ref.path = value["path"].get<std::string>();
                    for (const auto& [k, v] : value.items()) {
                        if (k == "path") continue;
                        // Only a component field may name a component type; an object field
                        // refuses that key like any unknown one.
                        if (k != "component" || !v.is_string() || !std::is_same_v<S, ComponentRefSlot>)
                            Fail(field, fmt::format("unexpected key '{}' in a reference", k));
                        ref.componentType = v.template get<std::string>();
                    }
                } else {
                    Fail(field, "expected a reference: \"path\" or {\"path\": ..., \"component\": ...}");
                }
                context_.references->push_back(std::move(ref));
            } else if constexpr (std::is_same_v<S, AssetSlot>) {
                if (value.is_null()) return;
                AssetAddress address;
                if (!ParseAddress(value, address))
                    Fail(field, "expected an asset: \"path\", \"asset@bundle\" or {\"asset\": ..., \"bundle\": ...}");
                // A bundle asset that names no bundle is taken from the file's own; if the file
                // has none either, the next check fails.
                if (address.IsBundleAsset() && address.bundle.empty()) address.bundle = context_.originBundle;
                if (address.IsBundleAsset() && address.bundle.empty()) Fail(field, "the asset names no bundle");
                *s.address = address;
                if (context_.assets == nullptr) Fail(field, "assets cannot be loaded here");
                std::string error;
                // The slot's type goes along so that the assign below gets an asset of the kind it
                // expects.
                auto asset = context_.assets->Resolve(address, s.type, error);
                if (!asset) Fail(field, fmt::format("asset '{}': {}", address.ToString(), error));
                s.assign(s.target, std::move(asset));
            }
        },
        slot.value);
}

bool JsonFieldReader::ParseColor(const Json& value, Color& out) {
    if (value.is_string()) {
        const auto& text = value.get_ref<const std::string&>();
        if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
        float channels[4] = {0, 0, 0, 1};
        // Each pass takes two digits: "#ff8000" gives 255, 128 and 0, so about 1, 0.502 and 0, and
        // alpha stays 1.
        for (std::size_t i = 0; i * 2 + 1 < text.size(); ++i) {
            const int hi = HexDigit(text[1 + i * 2]);
            const int lo = HexDigit(text[2 + i * 2]);
            if (hi < 0 || lo < 0) return false;
            channels[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
        }
        out = {channels[0], channels[1], channels[2], channels[3]};
        return true;
    }
    // Numbers in the array form are taken as they are, neither divided by 255 nor clamped; three
    // of them leave alpha at 1.
    float c[4] = {0, 0, 0, 1};
    if (!Floats(value, c, 3, 4)) return false;
    out = {c[0], c[1], c[2], c[3]};
    return true;
}

bool JsonFieldReader::ParseVec2(const Json& value, Vec2& out) {
    // Needs no defaults: with equal bounds, Floats succeeds only after writing both.
    float c[2];
    if (!Floats(value, c, 2, 2)) return false;
    out = {c[0], c[1]};
    return true;
}

bool JsonFieldReader::ParseVec3(const Json& value, Vec3& out) {
    // z stays 0 for a two-number array.
    float c[3] = {0, 0, 0};
    if (!Floats(value, c, 2, 3)) return false;
    out = {c[0], c[1], c[2]};
    return true;
}

bool JsonFieldReader::ParseRect(const Json& value, Rect& out) {
    float c[4];
    if (!Floats(value, c, 4, 4)) return false;
    out = {c[0], c[1], c[2], c[3]};
    return true;
}

bool JsonFieldReader::ParseAddress(const Json& value, AssetAddress& out) {
    out = {};
    if (value.is_string()) {
        const auto& text = value.get_ref<const std::string&>();
        if (text.empty()) return true;
        // The last '@' splits the text, so "a@b@c" is asset "a@b" in bundle "c".
        const auto at = text.rfind('@');
        if (at == std::string::npos) {
            out.path = text;
        } else {
            out.asset = text.substr(0, at);
            out.bundle = text.substr(at + 1);
            if (out.asset.empty() || out.bundle.empty()) return false;
        }
        return true;
    }
    // The object form accepts an asset without a bundle, which Read then fills in; a bundle alone,
    // or a resource with a bundle, is refused.
    if (!value.is_object()) return false;
    for (const auto& [k, v] : value.items()) {
        if (!v.is_string()) return false;
        if (k == "asset") out.asset = v.get<std::string>();
        else if (k == "bundle") out.bundle = v.get<std::string>();
        else if (k == "resource") out.path = v.get<std::string>();
        else return false;
    }
    // Exactly one of a resource path or an asset name.
    return out.path.empty() != out.asset.empty() && (out.path.empty() || out.bundle.empty());
}

}  // namespace Engine
