#pragma once
// Where the release reports while it runs: its steps on the upper bar, the items of the running step
// on the lower one, messages for the maker and balloons on its tray icon. The release's windows
// implement it (release/janelas/); the tool modes, which have no progress window, show only the
// messages; the tests put their own in place.
#include <string>

namespace release {

class PainelRelease {
public:
    virtual ~PainelRelease() = default;

    // The upper bar: the release's steps. An index of -1 moves a bar one step on (never past its
    // end); another index is a position.
    virtual void TotalPassos(int iTotalPassos) = 0;
    virtual void Passo1(const std::wstring& sTexto, int iPasso) = 0;
    // The lower bar: the items of the running step.
    virtual void TotalPassos2(int iTotalPassos) = 0;
    virtual void Passo2(const std::wstring& sTexto, int iPasso) = 0;
    // A line of the copy routines under the step's text: the lower bar stays where it is.
    virtual void MostraLinha(const std::wstring& sTexto) = 0;

    virtual void MostraInformacao(const std::wstring& sTexto) = 0;
    // Shows the error; the operation that reported it then ends (MostraErro below). A panel may end
    // it itself with the silent abort os::EAbort.
    virtual void MostraErro(const std::wstring& sTexto) = 0;
    virtual void Aviso(const std::wstring& sTexto) = 0;
    // An error balloon on the release's tray icon, when there is one showing.
    virtual void BalaoDeErro(const std::wstring& sTitulo, const std::wstring& sTexto) = 0;
};

// Shows the error on the panel, then raises the silent abort os::EAbort: the calling operation ends
// here.
[[noreturn]] void MostraErro(PainelRelease& painel, const std::wstring& sTexto);

}  // namespace release
