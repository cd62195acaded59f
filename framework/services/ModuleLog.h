#pragma once
// Log lines of one framework module: "<tag> ► <text>". Ordinary lines follow
// the module's debug switch of the project settings; warnings and errors are
// always written. Inside the editor the tag is shown bold and coloured.

#include <string>
#include <string_view>

namespace Brenk {

class ModuleLog {
public:
    // `debugOn` is asked at each ordinary line (settings may load later).
    ModuleLog(std::string_view tag, bool (*debugOn)()) : tag_(tag), debugOn_(debugOn) {}

    // "<tag> ► ", or the marked-up tag inside the editor.
    std::string Prefix() const;
    void Info(std::string_view text) const;
    void Warning(std::string_view text) const;
    void Error(std::string_view text) const;

private:
    std::string tag_;
    bool (*debugOn_)();
};

}  // namespace Brenk
