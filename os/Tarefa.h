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

private:
    os::HandleKernel tarefa_;
};

}  // namespace os
