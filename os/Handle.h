/*
 * Wraps a raw handle in a move-only owner whose traits struct says what its empty value is, which
 * values are live and how to close them. Each alias below binds one kind of handle to its closing
 * function. Ownership passes only by move, and the destructor, reset and move assignment all close
 * the old handle first.
 */
#pragma once
// One move-only owner per kind of Windows handle. Feature code never closes a handle by hand.
#include <windows.h>
#include <utility>

namespace os {

template <typename Tracos>
class Handle {
public:
    using Tipo = typename Tracos::Tipo;

    Handle() = default;
    explicit Handle(Tipo valor) : valor_(valor) {}
    // The source is left empty, so its destructor closes nothing.
    Handle(Handle&& outro) noexcept : valor_(std::exchange(outro.valor_, Tracos::Vazio())) {}
    Handle& operator=(Handle&& outro) noexcept {
        // Without this check a self-move would close the handle and then keep the closed value.
        if (this != &outro) {
            Fecha();
            valor_ = std::exchange(outro.valor_, Tracos::Vazio());
        }
        return *this;
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    ~Handle() { Fecha(); }

    // Ownership stays here, so callers must not close what get returns.
    Tipo get() const { return valor_; }
    explicit operator bool() const { return Tracos::Valido(valor_); }
    void reset(Tipo valor = Tracos::Vazio()) {
        Fecha();
        valor_ = valor;
    }

private:
    void Fecha() {
        if (Tracos::Valido(valor_)) Tracos::Fecha(valor_);
        // Storing the empty value makes a second Fecha do nothing.
        valor_ = Tracos::Vazio();
    }
    Tipo valor_ = Tracos::Vazio();
};

struct TracosHandleKernel {
    using Tipo = HANDLE;
    static Tipo Vazio() { return nullptr; }
    // CreateFile answers INVALID_HANDLE_VALUE, CreateProcess a null handle: both mean "none".
    static bool Valido(Tipo h) { return h != nullptr && h != INVALID_HANDLE_VALUE; }
    static void Fecha(Tipo h) { CloseHandle(h); }
};
using HandleKernel = Handle<TracosHandleKernel>;

struct TracosBusca {
    using Tipo = HANDLE;
    // Find handles fail as INVALID_HANDLE_VALUE, so that is the empty value and a null one counts
    // as live.
    static Tipo Vazio() { return INVALID_HANDLE_VALUE; }
    static bool Valido(Tipo h) { return h != INVALID_HANDLE_VALUE; }
    static void Fecha(Tipo h) { FindClose(h); }
};
using HandleBusca = Handle<TracosBusca>;

struct TracosChave {
    using Tipo = HKEY;
    static Tipo Vazio() { return nullptr; }
    static bool Valido(Tipo h) { return h != nullptr; }
    static void Fecha(Tipo h) { RegCloseKey(h); }
};
using HandleChave = Handle<TracosChave>;

struct TracosObjetoGdi {
    using Tipo = HGDIOBJ;
    static Tipo Vazio() { return nullptr; }
    static bool Valido(Tipo h) { return h != nullptr; }
    static void Fecha(Tipo h) { DeleteObject(h); }
};
using HandleGdi = Handle<TracosObjetoGdi>;

// An icon loaded from resources without LR_SHARED (LoadImage): its loader destroys it.
struct TracosIcone {
    using Tipo = HICON;
    static Tipo Vazio() { return nullptr; }
    static bool Valido(Tipo h) { return h != nullptr; }
    static void Fecha(Tipo h) { DestroyIcon(h); }
};
using HandleIcone = Handle<TracosIcone>;

struct TracosBiblioteca {
    using Tipo = HMODULE;
    static Tipo Vazio() { return nullptr; }
    static bool Valido(Tipo h) { return h != nullptr; }
    static void Fecha(Tipo h) { FreeLibrary(h); }
};
using HandleBiblioteca = Handle<TracosBiblioteca>;

}  // namespace os
