#pragma once
// The framework's settings dialog: a dialogue panel whose visibility event is
// also offered as OnSettingsShown (one list of handlers for both names).

#include "framework/services/SafeEvent.h"
#include "framework/views/DialoguePanel.h"
#include "framework/widgets/LinkerWarning.h"

namespace Brenk {

class SettingsPanel : public DialoguePanel {
public:
    LinkerWarning lw;

    SafeEventSink<bool>& OnSettingsShown() { return OnVisibleChanged(); }
};

}  // namespace Brenk
