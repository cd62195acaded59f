#pragma once
// Places external links among the ordered views: a static link at order -1000,
// visible only while nothing of a higher order is registered; any other one
// above the current top view. Each link is told to hide and show as the views
// above it come and go. Static for one World; main thread only.

#include "framework/widgets/IExternalLinkView.h"

namespace Brenk {

class ExternalLinksManager {
public:
    static constexpr int kStaticOrder = -1000;

    static void AddLink(IExternalLinkView* externalLink);
    static void DeleteLink(IExternalLinkView* externalLink);
    static bool IsRegistered(const IExternalLinkView* externalLink);
};

}  // namespace Brenk
