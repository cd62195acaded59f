/*
 * Builds live object trees from templates and scenes in two phases: Fill makes objects and
 * components and reads their fields, queueing references by path in the Pass, and Resolve then
 * fills those once the tree exists. Instantiate and Build each start a Pass; an include entry gets
 * one of its own, which is filled and resolved before the outer one goes on. Errors travel as
 * exceptions to the two public methods, which log them and destroy the roots. Roots are kept
 * inactive until Resolve is done, so activation must stay the last step.
 */
#include "engine/content/Instantiator.h"

#include <fmt/format.h>

#include "engine/content/ContentError.h"
#include "engine/content/JsonFieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/base/Log.h"
#include "engine/core/World.h"

namespace Engine {

// State of one template or scene being built. It refers to the source's file and bundle strings,
// so the source must outlive it.
struct Instantiator::Pass {
    const std::string& file;
    const std::string& bundle;
    std::vector<PendingReference> references;
    int includeDepth = 0;
};

namespace {

// A template that includes itself, directly or not, would never end.
constexpr int kMaxIncludeDepth = 16;

void Place(const TemplateObject& node, Transform& t) {
    if (node.isRect) {
        t.SetAnchors(node.anchorMin, node.anchorMax);
        t.SetPivot(node.pivot);
        t.SetSizeDelta(node.sizeDelta);
        t.SetAnchoredPosition(node.anchoredPosition);
        // z is written on its own, onto the position read back after the rect setters, so their x
        // and y are kept.
        if (node.position.z != 0.0f) {
            Vec3 p = t.LocalPosition();
            p.z = node.position.z;
            t.SetLocalPosition(p);
        }
    } else {
        t.SetLocalPosition(node.position);
    }
    t.SetLocalRotation(node.rotation);
    t.SetLocalScale(node.scale);
}

}  // namespace

Instantiator::Instantiator(World& world, const ComponentRegistry& components, AssetResolver& assets)
    : world_(world), components_(components), assets_(assets) {}

GameObject* Instantiator::Instantiate(const ObjectTemplate& source, GameObject* parent) {
    Pass pass{source.File(), source.Bundle(), {}};
    // A root stays inactive until the whole tree is ready, so no hook runs early.
    GameObject* root = &world_.CreateObject(source.Name() + "(Clone)", parent);
    root->SetActive(false);
    try {
        Fill(pass, source.Root(), *root, source.Root().name);
        // References in a template are relative to its root, so the "(Clone)" suffix on the name
        // does not disturb them.
        Resolve(pass, {root}, true);
    } catch (const std::exception& e) {
        Log::Error(fmt::format("Instantiate '{}': {}", source.Name(), e.what()));
        if (root != nullptr) world_.DestroyImmediate(*root);
        return nullptr;
    }
    root->SetActive(source.Root().active);
    return root;
}

bool Instantiator::Build(const SceneData& scene) {
    static const std::string noBundle;
    Pass pass{scene.File(), noBundle, {}};
    std::vector<GameObject*> roots;
    try {
        std::vector<bool> activity;
        for (const auto& node : scene.Roots()) {
            if (node.IsInclude()) {
                // Include throws instead of skipping an entry, so roots, activity and
                // scene.Roots() share one index.
                const auto [root, active] = Include(pass, node, nullptr, "");
                roots.push_back(root);
                activity.push_back(active);
                continue;
            }
            roots.push_back(&world_.CreateObject(node.name));
            roots.back()->SetActive(false);
            activity.push_back(node.active);
        }
        for (std::size_t i = 0; i < roots.size(); ++i)
            if (!scene.Roots()[i].IsInclude()) Fill(pass, scene.Roots()[i], *roots[i], scene.Roots()[i].name);
        Resolve(pass, roots, false);
        // All roots are filled and resolved by now, so hooks run by the first one find the later
        // ones complete, though still inactive.
        for (std::size_t i = 0; i < roots.size(); ++i) roots[i]->SetActive(activity[i]);
    } catch (const std::exception& e) {
        Log::Error(fmt::format("Scene '{}': {}", scene.Name(), e.what()));
        // A root whose Include threw is not in this list; Include has destroyed it itself.
        for (GameObject* r : roots) world_.DestroyImmediate(*r);
        return false;
    }
    return true;
}

void Instantiator::Fill(Pass& pass, const TemplateObject& node, GameObject& o, const std::string& path) {
    if (!node.tag.empty()) o.SetTag(node.tag);
    Place(node, o.GetTransform());

    for (const TemplateComponent& tc : node.components) {
        const ComponentType* type = components_.Find(tc.type);
        if (type == nullptr)
            throw ContentError(fmt::format("{}: object '{}': unknown component type '{}'", pass.file, path, tc.type));
        auto made = type->create();
        made->SetEnabled(tc.enabled);
        Component& c = o.AddComponentInstance(std::move(made));
        // The context and reader last for this component only; what outlives them is the queued
        // references, whose slots lead back into the component.
        FieldReaderContext context{pass.file, path, tc.type, &assets_, pass.bundle, &pass.references};
        JsonFieldReader reader(tc.fields, context);
        type->describe(c, reader);
        reader.CheckAllUsed();
    }
    for (const TemplateObject& child : node.children) {
        if (child.IsInclude()) {
            const auto [c, active] = Include(pass, child, &o, path);
            c->SetActive(active);  // under an inactive root: no hook runs yet
            continue;
        }
        GameObject& c = world_.CreateObject(child.name, &o);
        c.SetActive(child.active);
        Fill(pass, child, c, path + "/" + child.name);
    }
}

std::pair<GameObject*, bool> Instantiator::Include(const Pass& outer, const TemplateObject& entry,
                                                   GameObject* parent, const std::string& parentPath) {
    AssetAddress address = entry.include;
    // A bundle asset without a bundle name is looked up in the bundle of the file that includes
    // it.
    if (address.IsBundleAsset() && address.bundle.empty()) address.bundle = outer.bundle;
    const std::string where = fmt::format("{}: include '{}'{}", outer.file, address.ToString(),
                                          parentPath.empty() ? "" : " under '" + parentPath + "'");
    // A top-level Pass has depth 0, so sixteen nested includes pass and the seventeenth throws.
    if (outer.includeDepth >= kMaxIncludeDepth)
        throw ContentError(fmt::format("{}: includes nested deeper than {} (does it include itself?)", where,
                                       kMaxIncludeDepth));
    std::string error;
    // The type asked for here is what makes the cast below valid; asset has to stay in scope while
    // source and inner refer to it.
    auto asset = assets_.Resolve(address, typeid(ObjectTemplate), error);
    if (!asset) throw ContentError(fmt::format("{}: {}", where, error));
    const auto& source = *static_cast<const ObjectTemplate*>(asset.get());

    const std::string& name = entry.includeNamed ? entry.name : source.Root().name;
    GameObject* root = &world_.CreateObject(name, parent);
    root->SetActive(false);
    // The template's own references resolve inside it, as they would for a copy of it.
    Pass inner{source.File(), source.Bundle(), {}, outer.includeDepth + 1};
    try {
        Fill(inner, source.Root(), *root, name);
        Resolve(inner, {root}, true);
    } catch (...) {
        if (parent == nullptr) world_.DestroyImmediate(*root);  // a child goes with its parent
        throw;
    }
    // Runs after Fill, so the entry's placement replaces the template root's own.
    if (entry.includePlaced) Place(entry, root->GetTransform());
    // The activity is returned, not applied: the caller sets it when it is due, for a scene root
    // only after the scene's references are resolved.
    return {root, entry.includeActiveGiven ? entry.active : source.Root().active};
}

// Fills the queued slots. For a template, tops holds just the root and paths start below it; for a
// scene, the first path segment names one of the roots.
void Instantiator::Resolve(Pass& pass, const std::vector<GameObject*>& tops, bool relativeToRoot) {
    for (PendingReference& ref : pass.references) {
        GameObject* target = nullptr;
        if (relativeToRoot) {
            target = (ref.path.empty() || ref.path == ".") ? tops[0] : tops[0]->Find(ref.path);
        } else {
            const auto slash = ref.path.find('/');
            const std::string_view head = std::string_view(ref.path).substr(0, slash);
            for (GameObject* r : tops) {
                // For "Panel/Ok" the head is "Panel" and Find gets "Ok". The first root with that
                // name decides, even when the rest of the path is not found under it.
                if (r->Name() != head) continue;
                target = slash == std::string::npos ? r : r->Find(std::string_view(ref.path).substr(slash + 1));
                break;
            }
        }
        if (target == nullptr) throw ContentError(fmt::format("{}: no object at path '{}'", ref.where, ref.path));

        if (auto* o = std::get_if<ObjectRefSlot>(&ref.slot.value)) {
            *o->target = target->SelfRef();
            continue;
        }
        auto& c = std::get<ComponentRefSlot>(ref.slot.value);
        const ComponentType* wanted = nullptr;
        if (!ref.componentType.empty()) {
            wanted = components_.Find(ref.componentType);
            if (wanted == nullptr)
                throw ContentError(fmt::format("{}: unknown component type '{}'", ref.where, ref.componentType));
        }
        bool assigned = false;
        for (std::size_t i = 0; i < target->ComponentCount() && !assigned; ++i) {
            Component& candidate = *target->ComponentAt(i);
            // The match is exact: a component derived from the named type is passed over.
            if (wanted != nullptr && std::type_index(typeid(candidate)) != wanted->type) continue;
            // A false result means the field did not take this component, so the search goes on;
            // the first one accepted wins.
            assigned = c.assign(c.target, candidate);
        }
        if (!assigned)
            throw ContentError(fmt::format("{}: object '{}' has no {}", ref.where, ref.path,
                                           ref.componentType.empty() ? "component of the field's type"
                                                                     : "'" + ref.componentType + "' of the field's type"));
    }
}

}  // namespace Engine
