#pragma once
// Reads a JSON object of field values into the slots a Describe lists. Values
// are checked against the slot's kind; a key the type does not describe is an
// error too (typos must not pass silently). Asset references are resolved at
// once; object and component references are collected for the caller to
// resolve when every object exists.
//
// Value forms: numbers, true/false, "text", colours [r, g, b(, a)] or
// "#rrggbb(aa)", vectors [x, y(, z)], rects [x, y, width, height], enums by
// name, lists as arrays, nested structs as objects, references by path
// ("Panel/Ok", {"path": "Panel/Ok", "component": "Button"}), assets
// ("Sprites/bear", "bear@patients", {"asset": "bear", "bundle": "patients"}).

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content/AssetResolver.h"
#include "engine/content/FieldVisitor.h"

namespace Engine {

// A reference by path, filled once every object of the template or scene exists.
struct PendingReference {
    FieldSlot slot;             // ObjectRefSlot or ComponentRefSlot
    std::string path;
    std::string componentType;  // empty: the first component of the field's type
    std::string where;          // "file: object 'path': Type.field", for errors
};

struct FieldReaderContext {
    std::string_view file;
    std::string_view objectPath;  // empty for records
    std::string_view owner;       // the component or record type name
    AssetResolver* assets = nullptr;
    std::string_view originBundle;  // bundle of the file; fills bundle-less asset references
    // Where references go; nullptr refuses them (records have no objects).
    std::vector<PendingReference>* references = nullptr;
};

class JsonFieldReader final : public FieldVisitor {
public:
    JsonFieldReader(const nlohmann::json& fields, const FieldReaderContext& context, std::string prefix = {});

    // Throws ContentError when a key was not described; call after Describe.
    void CheckAllUsed() const;

    // Reads one value into a slot; throws ContentError naming `field`.
    void Read(const FieldSlot& slot, const nlohmann::json& value, const std::string& field) const;

    // Shared value parsers; false when the JSON has another shape.
    [[nodiscard]] static bool ParseColor(const nlohmann::json& value, Color& out);
    [[nodiscard]] static bool ParseVec2(const nlohmann::json& value, Vec2& out);
    [[nodiscard]] static bool ParseVec3(const nlohmann::json& value, Vec3& out);
    [[nodiscard]] static bool ParseRect(const nlohmann::json& value, Rect& out);
    [[nodiscard]] static bool ParseAddress(const nlohmann::json& value, AssetAddress& out);

protected:
    void Visit(std::string_view name, const FieldSlot& slot) override;

private:
    [[noreturn]] void Fail(const std::string& field, const std::string& what) const;
    std::string Where(const std::string& field) const;

    const nlohmann::json& fields_;
    const FieldReaderContext& context_;
    std::string prefix_;
    std::size_t used_ = 0;
    std::vector<std::string_view> seen_;
};

}  // namespace Engine
