/*
 * Turns a bundle into one byte string and back. Write builds the body first because the header
 * carries its hash; Read checks the header and the hash, then walks the body with Cursor and turns
 * the stored sizes into offsets. Those offsets count from the start of the whole file, since a
 * BundleFile keeps the full buffer and hands out views into it. The two sides must change
 * together, field by field.
 */
#include "engine/content/BundleFile.h"

#include <cstring>

namespace Engine {
namespace {

constexpr char kMagic[8] = {'M', 'O', 'L', 'B', 'N', 'D', 'L', '1'};
constexpr std::uint32_t kFormat = 1;
constexpr std::size_t kHeader = 8 + 4 + 16;
constexpr std::uint32_t kMaxString = 64 * 1024;

// Shifting makes the byte order independent of the machine: 0x01020304 goes out as 04 03 02 01.
void Put32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}
void Put64(std::string& out, std::uint64_t v) {
    for (int i = 0; i < 8; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}
void PutString(std::string& out, std::string_view s) {
    Put32(out, static_cast<std::uint32_t>(s.size()));
    out.append(s);
}

// Reads forward through the body; every read checks what is left.
class Cursor {
public:
    explicit Cursor(std::string_view bytes) : bytes_(bytes) {}
    bool U8(std::uint8_t& v) {
        if (Left() < 1) return false;
        v = static_cast<std::uint8_t>(bytes_[at_++]);
        return true;
    }
    bool U32(std::uint32_t& v) {
        if (Left() < 4) return false;
        v = 0;
        // Starts at the highest byte, so 04 03 02 01 gives 0x01020304 again. The unsigned char
        // cast keeps a byte above 0x7f from spreading its sign into the higher bits.
        for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(bytes_[at_ + static_cast<std::size_t>(i)]);
        at_ += 4;
        return true;
    }
    bool U64(std::uint64_t& v) {
        if (Left() < 8) return false;
        v = 0;
        for (int i = 7; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(bytes_[at_ + static_cast<std::size_t>(i)]);
        at_ += 8;
        return true;
    }
    bool String(std::string& s) {
        std::uint32_t n = 0;
        // The length is compared with what is left because substr would quietly cut a longer one
        // short. After a refusal the cursor may already stand past the length, so the caller has
        // to give up.
        if (!U32(n) || n > kMaxString || n > Left()) return false;
        s.assign(bytes_.substr(at_, n));
        at_ += n;
        return true;
    }
    std::size_t Left() const { return bytes_.size() - at_; }
    std::size_t At() const { return at_; }

private:
    std::string_view bytes_;
    std::size_t at_ = 0;
};

}  // namespace

std::string BundleFile::Write(std::string_view name, const std::vector<std::string>& dependencies,
                              const std::vector<BundleInput>& entries) {
    std::string body;
    PutString(body, name);
    Put32(body, static_cast<std::uint32_t>(dependencies.size()));
    for (const auto& d : dependencies) PutString(body, d);
    Put32(body, static_cast<std::uint32_t>(entries.size()));
    for (const auto& e : entries) {
        PutString(body, e.name);
        body.push_back(static_cast<char>(e.kind));
        PutString(body, e.recordType);
        Put64(body, e.bytes.size());
    }
    for (const auto& e : entries) body.append(e.bytes);

    const Hash128 hash = Hash128::Of(body);
    std::string out(kMagic, sizeof kMagic);
    Put32(out, kFormat);
    for (const std::uint32_t w : hash.words) Put32(out, w);
    out.append(body);
    return out;
}

std::optional<BundleFile> BundleFile::Read(std::string bytes, std::string& error) {
    if (bytes.size() < kHeader || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) {
        error = "not a bundle file";
        return std::nullopt;
    }
    // Covers the 20 bytes after the magic. The size check above guarantees them, so the results of
    // these reads need no test.
    Cursor header(std::string_view(bytes).substr(8, kHeader - 8));
    std::uint32_t format = 0;
    header.U32(format);
    if (format != kFormat) {
        error = "unsupported bundle format " + std::to_string(format);
        return std::nullopt;
    }
    BundleFile file;
    for (auto& w : file.hash_.words) header.U32(w);
    const std::string_view body = std::string_view(bytes).substr(kHeader);
    if (Hash128::Of(body) != file.hash_) {
        error = "the content does not match its hash (truncated or corrupt)";
        return std::nullopt;
    }

    Cursor in(body);
    std::uint32_t count = 0;
    auto bad = [&](const char* what) {
        error = std::string("malformed bundle: ") + what;
        return std::nullopt;
    };
    if (!in.String(file.name_)) return bad("name");
    // Each string takes at least its 4-byte length, so 10 bytes left allow a count of 2 at most.
    // Refusing more here keeps resize from allocating for an impossible number.
    if (!in.U32(count) || count > in.Left() / 4) return bad("dependency count");
    file.dependencies_.resize(count);
    for (auto& d : file.dependencies_)
        if (!in.String(d)) return bad("dependency");
    // An entry takes at least 4 + 1 + 4 + 8 bytes.
    if (!in.U32(count) || count > in.Left() / 17) return bad("entry count");
    file.entries_.resize(count);
    std::uint64_t total = 0;
    for (auto& e : file.entries_) {
        std::uint8_t kind = 0;
        std::uint64_t size = 0;
        if (!in.String(e.name) || !in.U8(kind) || !in.String(e.recordType) || !in.U64(size)) return bad("entry");
        const auto k = AssetKindFromByte(kind);
        if (!k) return bad("entry kind");
        // Subtracting instead of adding keeps the 64-bit sum from wrapping. With 100 bytes left, a
        // total of 80 and a size of 30, 80 > 70 refuses the entry.
        if (size > in.Left() || total > in.Left() - size) return bad("entry size");
        e.kind = *k;
        e.size = static_cast<std::size_t>(size);
        total += size;
    }
    // Exact match: surplus bytes after the last blob are refused as well.
    if (total != in.Left()) return bad("data length");
    // At() counts from the body, so the header is added: a table ending at body byte 50 puts the
    // first blob at 78, and if that is 10 bytes long, the second at 88.
    std::size_t offset = kHeader + in.At();
    for (auto& e : file.entries_) {
        e.offset = offset;
        offset += e.size;
    }
    // Comes last because `body` and `in` are views into `bytes`.
    file.data_ = std::move(bytes);
    return file;
}

const BundleEntry* BundleFile::Find(std::string_view name, AssetKind kind) const {
    for (const auto& e : entries_)
        if (e.kind == kind && e.name == name) return &e;
    return nullptr;
}

}  // namespace Engine
