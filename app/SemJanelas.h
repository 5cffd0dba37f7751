#pragma once
// While an object of this kind lives, no window can be made on this thread, apart from the hidden
// message-only ones (timers, COM's): a run that nobody watches must not wait for someone to close
// a window. Every refused window is reported to aoRecusar with its class name.
#include <windows.h>

#include <functional>
#include <string>

namespace app {

class SemJanelas {
public:
    explicit SemJanelas(std::function<void(const std::wstring& sClasse)> aoRecusar);
    ~SemJanelas();
    SemJanelas(const SemJanelas&) = delete;
    SemJanelas& operator=(const SemJanelas&) = delete;

private:
    static LRESULT CALLBACK AoCriar(int codigo, WPARAM w, LPARAM l);

    std::function<void(const std::wstring&)> aoRecusar_;
    HHOOK gancho_;
    SemJanelas* anterior_;
};

}  // namespace app
