#pragma once
// The guard every load-time initialiser of the framework calls first: when the
// project settings switch static start-up off, it throws SkipAwakeStatic and
// that initialiser stops. `enabled` is true until the settings record loads.

#include <exception>
#include <string>

namespace Brenk {

class AwakeStatic {
public:
    class SkipAwakeStatic : public std::exception {
    public:
        const char* what() const noexcept override { return "by Brenk Settings."; }
        std::string Message() const { return what(); }
        std::string StackTrace() const { return {}; }
        std::string Source() const { return {}; }
    };

    // Returns while static start-up is on; otherwise throws SkipAwakeStatic.
    // `T` names the calling service only. Never loads the settings itself.
    template <class T>
    static void Done() {
        if (!enabled) throw SkipAwakeStatic();
    }

    static bool Enabled() { return enabled; }
    // Set by the settings record when it loads.
    static void SetEnabled(bool on) { enabled = on; }

private:
    static inline bool enabled = true;
};

}  // namespace Brenk
