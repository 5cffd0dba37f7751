#pragma once
// A job object whose processes end when it closes: when the object goes, or when our process ends,
// however it ends (Windows closes the handle then). What a process in it starts belongs to it too.
#include <windows.h>

#include "os/Handle.h"

namespace os {

class Tarefa {
public:
    Tarefa();  // throws os::EOSError when Windows refuses
    // Puts a process in the job; throws os::EOSError when Windows refuses.
    void Inclui(HANDLE processo) const;
    // Ends every process of the job and waits up to limiteMs until none is left (their files are
    // closed then); false when some process was still there at the limit.
    bool EncerraTodos(DWORD limiteMs) const;

private:
    os::HandleKernel tarefa_;
};

}  // namespace os
