#pragma once
// Where each toy sits on one patient's photo portrait, and for some toys the
// picture and size they take there. One table per portrait, a built-in
// resource "Toys/<portrait name>" (record "ToysData"). Entries are named after
// the look copy they belong to ("toy_ball_look(Clone)"); the lookup is a
// case-sensitive substring test, unique toys first.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Math.h"
#include "engine/content/AssetRef.h"
#include "engine/content/Sprite.h"

namespace Engine {
class FieldVisitor;
}

class ToysData {
public:
    static constexpr const char* RESOURCE_FOLDER = "Toys/";

    struct Toy {
        std::string Name;
        Engine::Vec2 RectPosition{};

        virtual ~Toy() = default;
        void Describe(Engine::FieldVisitor& v);
    };
    struct UniqueToy : Toy {
        Engine::AssetRef<Engine::Sprite> Sprite;
        Engine::Vec2 Size{};

        void Describe(Engine::FieldVisitor& v);
    };

    // The first unique toy whose name contains `name`, else the first plain one, else null.
    // Tell the kinds apart with dynamic_cast<const UniqueToy*>.
    const Toy* GetToy(std::string_view name) const;
    const std::vector<Toy>& Toys() const { return _toys; }
    const std::vector<UniqueToy>& UniqueToys() const { return _uniqueToys; }

    // "Toys/" and the portrait's object name without "PhotoPic" and the copy suffix "(Clone)".
    static std::string ResourcePathFor(std::string_view portraitName);

    void Describe(Engine::FieldVisitor& v);

private:
    std::vector<Toy> _toys;
    std::vector<UniqueToy> _uniqueToys;
};
