/*
 * Finds a toy's entry in one portrait's table by part of its name, and builds the resource path
 * that table is loaded from by stripping fixed markers from the portrait's object name.
 */
#include "game/treatment/toys/ToysData.h"

#include "engine/content/FieldVisitor.h"

namespace {

void Erase(std::string& text, std::string_view part) {
    // Searching from the start again also catches a match formed by joining the two sides of a
    // cut. An empty part would loop forever.
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part)) text.erase(at, part.size());
}

}  // namespace

void ToysData::Toy::Describe(Engine::FieldVisitor& v) { v.Field("Name", Name).Field("RectPosition", RectPosition); }

void ToysData::UniqueToy::Describe(Engine::FieldVisitor& v) {
    Toy::Describe(v);
    v.Field("Sprite", Sprite).Field("Size", Size);
}

void ToysData::Describe(Engine::FieldVisitor& v) { v.Field("_toys", _toys).Field("_uniqueToys", _uniqueToys); }

const ToysData::Toy* ToysData::GetToy(std::string_view name) const {
    for (const UniqueToy& toy : _uniqueToys)
        if (toy.Name.find(name) != std::string::npos) return &toy;
    for (const Toy& toy : _toys)
        if (toy.Name.find(name) != std::string::npos) return &toy;
    return nullptr;
}

std::string ToysData::ResourcePathFor(std::string_view portraitName) {
    std::string name(portraitName);
    Erase(name, "PhotoPic");
    Erase(name, "(Clone)");
    // "PhotoPicFox(Clone)" gives "Toys/Fox".
    return RESOURCE_FOLDER + name;
}
