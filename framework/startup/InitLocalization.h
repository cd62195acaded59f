#pragma once
// The load-time initialiser of localization: picks the sound storage and starts
// the detected language, so its text file is read before the first transition.

namespace Brenk::Localization {

class InitLocalization {
public:
    static void Init();
};

}  // namespace Brenk::Localization
