#pragma once
// The bundle file format: one file holding every asset of a bundle folder, with
// the bundle's name, its dependencies and a 128-bit content hash over all of it.
// Little-endian layout:
//   "MOLBNDL1"  u32 format (1)  16-byte hash of the body  body
//   body: str name, u32 n, n x str dependency, u32 m,
//         m x (str asset name, u8 kind, str record type, u64 size), then the m blobs in order
//   str: u32 length + bytes (at most 64 KiB)
// Reading checks every length against the bytes there are and the hash against
// the body, so a truncated or altered file is refused, never read past its end.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/AssetKind.h"
#include "engine/content/Hash128.h"

namespace Engine {

struct BundleEntry {
    std::string name;
    AssetKind kind;
    std::string recordType;  // records only: the type name the record declares
    std::size_t offset = 0;  // into the file's bytes
    std::size_t size = 0;
};

// One asset to write.
struct BundleInput {
    std::string name;
    AssetKind kind;
    std::string recordType;
    std::string bytes;
};

class BundleFile {
public:
    // Reads a whole bundle file; nothing, with `error` set, for anything malformed.
    [[nodiscard]] static std::optional<BundleFile> Read(std::string bytes, std::string& error);
    // The bytes of a bundle file.
    static std::string Write(std::string_view name, const std::vector<std::string>& dependencies,
                             const std::vector<BundleInput>& entries);

    const std::string& Name() const { return name_; }
    const Hash128& ContentHash() const { return hash_; }
    const std::vector<std::string>& Dependencies() const { return dependencies_; }
    const std::vector<BundleEntry>& Entries() const { return entries_; }
    // The first entry of that name and kind.
    const BundleEntry* Find(std::string_view name, AssetKind kind) const;
    std::string_view Bytes(const BundleEntry& entry) const { return std::string_view(data_).substr(entry.offset, entry.size); }

private:
    std::string data_;
    std::string name_;
    Hash128 hash_;
    std::vector<std::string> dependencies_;
    std::vector<BundleEntry> entries_;
};

}  // namespace Engine
