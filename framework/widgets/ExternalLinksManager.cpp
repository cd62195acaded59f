/*
 * Adapts external links to the ordered views. Adding a link wraps it in a small view object, kept
 * in a shared static part, and registers that wrapper; visibility changes then travel through the
 * wrapper to the link. Deleting finds the wrapper by the link's address and undoes both steps.
 */
#include "framework/widgets/ExternalLinksManager.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/base/Log.h"
#include "framework/services/StaticState.h"
#include "framework/views/IOrderedView.h"
#include "framework/views/OrderedViewsManager.h"

namespace Brenk {
namespace {

// Passes each visibility change on to the link it wraps.
class ExternalLinkOrderedView final : public IOrderedView {
public:
    explicit ExternalLinkOrderedView(IExternalLinkView* view) : view(view) {}
    void OnVisibilityChanged(bool visible) override { view->Show(visible); }
    IExternalLinkView* view;
};

// The wrappers the ordered views hold, one per link.
struct Links {
    // Held by pointer so that growth of the vector doesn't move a wrapper whose address the
    // ordered views were given.
    std::vector<std::unique_ptr<ExternalLinkOrderedView>> wrappers;
};

}  // namespace

void ExternalLinksManager::AddLink(IExternalLinkView* externalLink) {
    if (externalLink == nullptr) {
        Engine::Log::Error("ExternalLink Views: You trying add is NULL");
        return;
    }
    auto& links = StaticState::Part<Links>().wrappers;
    auto it = std::find_if(links.begin(), links.end(), [&](const auto& w) { return w->view == externalLink; });
    // A link added twice keeps its one wrapper, though AddView is called again with it.
    if (it == links.end()) {
        links.push_back(std::make_unique<ExternalLinkOrderedView>(externalLink));
        it = links.end() - 1;
    }
    OrderedViewsManager::AddView(it->get(), externalLink->IsStatic() ? kStaticOrder : 0);
}

void ExternalLinksManager::DeleteLink(IExternalLinkView* externalLink) {
    if (externalLink == nullptr) {
        Engine::Log::Error("ExternalLink Views: You trying delete is NULL");
        return;
    }
    Links* part = StaticState::FindPart<Links>();
    if (part == nullptr) return;
    auto& links = part->wrappers;
    auto it = std::find_if(links.begin(), links.end(), [&](const auto& w) { return w->view == externalLink; });
    if (it == links.end()) return;
    // Unregister first: the erase below frees the wrapper, and the ordered views would be left
    // with a dangling pointer.
    OrderedViewsManager::RemoveView(it->get());
    links.erase(it);
}

bool ExternalLinksManager::IsRegistered(const IExternalLinkView* externalLink) {
    const Links* part = StaticState::FindPart<Links>();
    if (part == nullptr) return false;
    return std::any_of(part->wrappers.begin(), part->wrappers.end(), [&](const auto& w) { return w->view == externalLink; });
}

}  // namespace Brenk
