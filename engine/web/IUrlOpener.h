#pragma once
// Opens an address outside the game: a store page, a web page, a mail-to link.
// Implementation: DesktopUrlOpener (records, logs, and launches the desktop's
// opener only when allowed).

#include <string_view>

namespace Engine {

class IUrlOpener {
public:
    virtual ~IUrlOpener() = default;
    // Never throws and never blocks; an address that cannot be opened is logged.
    virtual void OpenURL(std::string_view url) = 0;
};

}  // namespace Engine
