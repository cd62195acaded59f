/*
 * Registers the component itself as a view with the external links manager and turns the
 * visibility it is told into one of two events.
 */
#include "framework/widgets/ExternalLinkComponent.h"

#include "framework/widgets/ExternalLinksManager.h"

namespace Brenk {

void ExternalLinkComponent::CreateLink() { ExternalLinksManager::AddLink(this); }
void ExternalLinkComponent::DestroyLink() { ExternalLinksManager::DeleteLink(this); }

void ExternalLinkComponent::Show(bool param) {
    if (param) {
        OnExternalLinkShow.Invoke();
    } else {
        OnExternalLinkHide.Invoke();
    }
}

}  // namespace Brenk
