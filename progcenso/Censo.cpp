/*
 * Lists the display names of the uninstall entries under HKEY_LOCAL_MACHINE. It reads the
 * Uninstall key's sub-key names, then opens each sub-key and reads its DisplayName and
 * UninstallString.
 */
#include "progcenso/Censo.h"

#include "os/Excecoes.h"
#include "os/Registro.h"

namespace progcenso {

namespace {

std::optional<std::vector<std::wstring>> SubChavesDoDesinstalador() {
    auto chave = os::ChaveLeitura::Abre(HKEY_LOCAL_MACHINE, UNINST_PATH);
    // A missing Uninstall key gives no list at all, which callers can tell apart from an empty
    // list.
    if (!chave) return std::nullopt;
    return chave->SubChaves();
}

}  // namespace

std::optional<std::vector<std::wstring>> LeProgramasInstalados() {
    auto Chaves = SubChavesDoDesinstalador();
    if (!Chaves) return std::nullopt;
    std::vector<std::wstring> slTexto;
    for (const auto& nome : *Chaves) {
        auto chave = os::ChaveLeitura::Abre(HKEY_LOCAL_MACHINE, std::wstring(UNINST_PATH) + L"\\" + nome);
        // A sub-key that cannot be opened, or is gone by now, is skipped.
        if (!chave) continue;
        try {
            auto xNomeSoftware = chave->LeTexto(L"DisplayName");
            auto xCaminhoRemover = chave->LeTexto(L"UninstallString");
            // A missing UninstallString reads as empty text, not as an empty optional, so such an
            // entry still counts; it is left out only when the value is not text.
            if (xNomeSoftware && xCaminhoRemover && !xNomeSoftware->empty()) slTexto.push_back(*xNomeSoftware);
        } catch (const os::Exception&) {
            // One entry that cannot be read costs that entry only: what was gathered is kept.
        }
    }
    return slTexto;
}

}  // namespace progcenso
