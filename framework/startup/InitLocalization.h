#pragma once
// The load-time initialiser of localization: picks the sound storage and starts
// the detected language; its text file rides the first transition out of the
// zero scene (read at once elsewhere).

namespace Brenk::Localization {

class InitLocalization {
public:
    static void Init();
};

}  // namespace Brenk::Localization
