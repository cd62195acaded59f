#pragma once
// Carries nothing: a marker field that keeps a dialog's type linked in builds.

namespace Brenk {

struct LinkerWarning {};

}  // namespace Brenk
