/*
 * Writes and removes test entries under the HKLM uninstall key. ValorRegistro turns text, numbers
 * or bytes into raw registry data. Cria makes the sub-key marca_ + sufixo in the chosen view and
 * records it with that view in criadas_. The destructor deletes each recorded key in its own view.
 * OrdemDoRegistro lists the 64-bit view's sub-keys that begin with this object's marca_.
 */
#include "tests/progcenso/EntradasDesinstalacao.h"

#include <atomic>
#include <stdexcept>

#include "os/Handle.h"

static const std::wstring chaveDesinstalacao = L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall";

ValorRegistro::ValorRegistro(std::wstring nome_, const std::wstring& texto, DWORD tipo_)
    : nome(std::move(nome_)), tipo(tipo_) {
    auto inicio = reinterpret_cast<const BYTE*>(texto.c_str());
    // The size counts the terminating null: "abc" gives (3 + 1) * 2 = 8 bytes.
    dados.assign(inicio, inicio + (texto.size() + 1) * sizeof(wchar_t));
}

ValorRegistro::ValorRegistro(std::wstring nome_, DWORD numero) : nome(std::move(nome_)), tipo(REG_DWORD) {
    auto inicio = reinterpret_cast<const BYTE*>(&numero);
    dados.assign(inicio, inicio + sizeof numero);
}

ValorRegistro::ValorRegistro(std::wstring nome_, std::vector<BYTE> binario)
    : nome(std::move(nome_)), tipo(REG_BINARY), dados(std::move(binario)) {}

EntradasDesinstalacao::EntradasDesinstalacao() {
    // The counter is shared by every object and is atomic, so objects built at the same time still
    // get distinct marks, such as "OrvTeste1234x0_" and then "OrvTeste1234x1_".
    static std::atomic<int> contador{0};
    marca_ = L"OrvTeste" + std::to_wstring(GetCurrentProcessId()) + L"x" + std::to_wstring(contador++) + L"_";
}

EntradasDesinstalacao::~EntradasDesinstalacao() {
    // Each key is deleted in the same registry view it was created in.
    for (const auto& criada : criadas_)
        RegDeleteKeyExW(HKEY_LOCAL_MACHINE, (chaveDesinstalacao + L"\\" + marca_ + criada.sufixo).c_str(), criada.visao, 0);
}

void EntradasDesinstalacao::Cria(const std::wstring& sufixo, std::initializer_list<ValorRegistro> valores,
                                 REGSAM visao) {
    HKEY bruta = nullptr;
    if (RegCreateKeyExW(HKEY_LOCAL_MACHINE, (chaveDesinstalacao + L"\\" + marca_ + sufixo).c_str(), 0, nullptr, 0,
                        KEY_SET_VALUE | visao, nullptr, &bruta, nullptr) != ERROR_SUCCESS)
        throw std::runtime_error("RegCreateKeyEx falhou");
    os::HandleChave chave(bruta);
    // Recorded before any value is set, so the destructor removes the key even if a later
    // RegSetValueExW throws.
    criadas_.push_back({sufixo, visao});
    for (const auto& valor : valores)
        if (RegSetValueExW(chave.get(), valor.nome.c_str(), 0, valor.tipo, valor.dados.data(),
                           static_cast<DWORD>(valor.dados.size())) != ERROR_SUCCESS)
            throw std::runtime_error("RegSetValueEx falhou");
}

std::vector<std::wstring> EntradasDesinstalacao::OrdemDoRegistro() const {
    HKEY bruta = nullptr;
    // Fixed to the 64-bit view, so entries Cria wrote with KEY_WOW64_32KEY are never listed.
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, chaveDesinstalacao.c_str(), 0, KEY_READ | KEY_WOW64_64KEY, &bruta) !=
        ERROR_SUCCESS)
        throw std::runtime_error("RegOpenKeyEx falhou");
    os::HandleChave chave(bruta);
    std::vector<std::wstring> ordem;
    wchar_t nome[256];
    DWORD tamanho = 256;
    // RegEnumKeyExW overwrites tamanho with the name's length, so the increment resets it to 256.
    // The loop stops at the first result other than success.
    for (DWORD i = 0;
         RegEnumKeyExW(chave.get(), i, nome, &tamanho, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
         ++i, tamanho = 256) {
        std::wstring sub(nome, tamanho);
        // An rfind at position 0 tests for the prefix, and the prefix is cut off so only the
        // suffix is returned.
        if (sub.rfind(marca_, 0) == 0) ordem.push_back(sub.substr(marca_.size()));
    }
    return ordem;
}

// A case-sensitive substring match that keeps the lines in their input order.
std::vector<std::wstring> LinhasCom(const std::vector<std::wstring>& linhas, const std::wstring& trecho) {
    std::vector<std::wstring> achadas;
    for (const auto& linha : linhas)
        if (linha.find(trecho) != std::wstring::npos) achadas.push_back(linha);
    return achadas;
}
